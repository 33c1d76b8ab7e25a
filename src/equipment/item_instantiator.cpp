/*
 * Throws kits by network event and spawns them from pools when the event arrives. DeployItem only
 * sends; the thrower's own kit also comes through OnEvent, which checks the payload before
 * anything is spawned. The kit templates registered at the end of the file must be in place under
 * the names the spawning code uses.
 */
#include "equipment/item_instantiator.h"

#include <cmath>
#include <optional>

#include "equipment/ammo_kit.h"
#include "equipment/med_kit.h"
#include "match/network_event.h"
#include "match/scene_instance.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/net/net_messaging.h"
#include "platform/net/value_record.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/rigidbody.h"
#include "rules/event_codes.h"
#include "rules/event_payloads.h"
#include "util/log_utils.h"
#include "weapons/projectile_pools.h"

namespace brimhold {
namespace {

constexpr Vec3 KitSize{0.4f, 0.25f, 0.3f};
constexpr float KitReach = 1.5f;  // radius of the area a kit serves
constexpr BodyDesc KitBody{1.0f, false, 0.2f, 0.5f, 0.9f, 0.1f};
constexpr const char* RecycleCall = "Recycle";

// NaN and infinity both fail, which keeps them out of the physics body's position and force.
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Goes back to its pool after its time in the world.
class RecycledKit : public Component {
public:
  RecycledKit() {
    RegisterInvokable(RecycleCall, [this] { ReturnToPool(gameObject()); });
  }

protected:
  // The 60 seconds run from the moment the kit is enabled, so its time in the air counts too.
  void OnEnable() override { Invoke(RecycleCall, ItemInstantiator::KitLifetime); }
};

// A box that lands and lies, with the serving area around it.
template <class Kind> void BuildKit(GameObject& root) {
  root.AddComponent<Collider>(ColliderShape::Box(KitSize));
  root.AddComponent<Rigidbody>()->settings = KitBody;
  root.AddComponent<RecycledKit>();
  // The serving area is a child with its own sphere and kit component, apart from the solid box on
  // the root that rests on the ground.
  GameObject* area = GameObject::Create("Area", &root.transform());
  area->AddComponent<Collider>(ColliderShape::Sphere(KitReach), Vec3{}, true);
  area->AddComponent<Kind>();
}

}  // namespace

std::optional<DeployKitData> ReadDeployKit(const Value& payload) {
  const std::optional<DeployKitEvent> event = ReadRecordValue<DeployKitEvent>(payload);
  if (!event || !IsFinite(event->position) || !IsFinite(event->force)) return std::nullopt;
  const auto kit = static_cast<KitType>(event->kit);
  // The byte comes from another client and may name no kit: 0 is Medic, 1 is Ammo, and 2 is
  // rejected here.
  if (!IsDeclared(kit)) return std::nullopt;
  return DeployKitData{event->position, event->force, kit};
}

ItemInstantiator* ItemInstantiator::Instance() { return SceneInstance<ItemInstantiator>::Get(); }

void ItemInstantiator::Awake() {
  SceneInstance<ItemInstantiator>::Set(this);
  // Includes the sender among the receivers; without it the thrower would not be sent its own kit.
  options_.Receivers = ReceiverGroup::All;
}

void ItemInstantiator::OnEnable() {
  events_ = NetMessaging::Current().AddEventCallback(
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
}

// The callback captures this component, so it must not stay registered once the component is
// disabled.
void ItemInstantiator::OnDisable() { events_.Reset(); }

void ItemInstantiator::DeployItem(Vec3 position, Vec3 force, KitType type) {
  const DeployKitEvent kit{position, force, static_cast<std::uint8_t>(type)};
  SendNetworkEvent(EventCodes::DeployKit, Value(RecordValues(kit)), options_,
                   [this](std::uint8_t code, const Value& data, std::int32_t sender) { OnEvent(code, data, sender); });
}

void ItemInstantiator::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
  if (code == EventCodes::DeployKit) OnDeployKit(payload, sender);
}

void ItemInstantiator::OnDeployKit(const Value& payload, std::int32_t sender) {
  const std::optional<DeployKitData> data = ReadDeployKit(payload);
  if (!data) {
    utility::LogCorruptNetworkEvent(EventCodes::DeployKit, payload, sender);
    return;
  }
  // AmmoKit and MedKit are this component's template names here, not the kit classes. The kind is
  // already checked, so anything but Ammo is Medic.
  GameObject* kit = SpawnPooled(data->type == KitType::Ammo ? AmmoKit : MedKit, data->position, Quat::Identity());
  // The force goes to the root's body, which carries the area along as its child. A failed spawn
  // is passed over.
  if (auto* body = kit ? kit->GetComponent<Rigidbody>() : nullptr) body->AddForce(data->force);
}

// Both names must match the strings held by ItemInstantiator's AmmoKit and MedKit fields, since
// spawning goes by name.
void RegisterKitTemplates() {
  Templates& templates = Templates::Current();
  templates.Register("MedKit", BuildKit<MedKit>);
  templates.Register("AmmoKit", BuildKit<AmmoKit>);
}

}  // namespace brimhold
