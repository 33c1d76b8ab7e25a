#include "hud/name_tags.h"

#include <cmath>

#include "hud/hud_widgets.h"
#include "match/event_handler.h"
#include "match/player_stats.h"
#include "match/scene_instance.h"
#include "match/team_helper.h"
#include "net/network_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/net/network_service.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/safe_text.h"
#include "weapons/weapon_rig.h"

namespace brimhold {

void DrawName::Setup(bool enemy, const std::string& playerName) {
  _enemy = enemy;
  _closeName = std::string(enemy ? enemySymbol : friendlySymbol) + "\n" +
               (enemy ? "<color=#e64a00>" : "<color=#3399ff>") + PlayerText(playerName) + "</color>";
  _farName = enemy ? "" : friendlySymbol;
  _setup = true;
}

std::optional<std::string> DrawName::TextAt(float z, float fromMiddle, float peripheral) const {
  if (!_setup || !visible || z <= 0) return std::nullopt;
  const bool shown = z < distanceHide || (!_enemy && z < friendlyDistance) || (!_enemy && fromMiddle <= peripheral);
  if (!shown) return std::nullopt;
  return z < distanceHide ? _closeName : _farName;
}

PlayerTagCanvas* PlayerTagCanvas::Instance() { return SceneInstance<PlayerTagCanvas>::Get(); }

void PlayerTagCanvas::Awake() {
  SceneInstance<PlayerTagCanvas>::Set(this);
  UiCanvas& canvas = canvas_.Create("PlayerTagCanvas", SortOrder);
  canvas.scaler.matchWidthOrHeight = 1;
  Canvas = &Group(canvas.root(), "PlayerTags", RectLayout::Stretch());
  Canvas->active = false;
  flags.Build(canvas.root());
}

void PlayerTagCanvas::OnEnable() {
  spawnListener_ = EventHandler::OnPlayerSpawn().Add([this](int, bool isLocal) {
    if (!isLocal) return;
    Canvas->active = true;
    for (auto& [actor, tag] : tags_) tag.setupFor.clear();  // sides are read again
  });
  deathListener_ = EventHandler::OnLocalPlayerDeath().Add([this](int) { Canvas->active = false; });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Countdown) Canvas->active = false;
  });
}

void PlayerTagCanvas::OnDisable() {
  spawnListener_.Reset();
  deathListener_.Reset();
  phaseListener_.Reset();
}

void PlayerTagCanvas::ToggleNameTag(int actor, bool shown) { tags_[actor].name.visible = shown; }

std::size_t PlayerTagCanvas::shownTags() const {
  std::size_t count = 0;
  for (const auto& [actor, tag] : tags_) count += tag.label && tag.label->active && Canvas->active;
  return count;
}

const UiText* PlayerTagCanvas::TagOf(int actor) const {
  const auto found = tags_.find(actor);
  return found == tags_.end() ? nullptr : found->second.label;
}

UiText* PlayerTagCanvas::TakeLabel() {
  if (!pool_.empty()) {
    UiText* label = pool_.back();
    pool_.pop_back();
    return label;
  }
  UiText& label = Label(*Canvas, "NameTag", RectLayout::Pinned({0, 0}, {360, 90}), 26, TextAnchor::LowerCenter);
  label.layout.pivot = {0.5f, 1};
  return &label;
}

Camera PlayerTagCanvas::ViewCamera() const {
  if (camera) return *camera;
  Camera eye;
  const GameObject* holder = GameObject::Find("CameraHolder");
  if (!holder) holder = GameObject::Find("RoomCamera");
  if (holder) {
    eye.position = holder->transform().position();
    eye.rotation = holder->transform().rotation();
  }
  eye.fieldOfView = IWeaponRig::Current().FieldOfView();
  return eye;
}

bool PlayerTagCanvas::Hidden(const Camera& eye, Vec3 head) const {
  if (!wallsHide) return false;
  const Vec3 between = head - eye.position;
  const float distance = std::sqrt(between.x * between.x + between.y * between.y + between.z * between.z);
  if (distance <= 0) return false;
  const auto hit = PhysicsScene::Current().world().Raycast(eye.position, between * (1 / distance), distance);
  return hit && hit->distance < distance - 0.5f;
}

void PlayerTagCanvas::Place(Tag& tag, Vec3 head, const Camera& eye, Vec2 screen) {
  const float z = eye.ToView(head).z;
  const std::optional<Vec2> point = eye.WorldToScreen(head, screen.x, screen.y);
  const Vec2 middle{std::floor(screen.x / 2), std::floor(screen.y / 2)};
  const float fromMiddle = point ? std::hypot(point->x - middle.x, point->y - middle.y) : 1e9f;
  std::optional<std::string> text = point ? tag.name.TextAt(z, fromMiddle, std::floor(screen.x / 4)) : std::nullopt;
  if (text && Hidden(eye, head)) text.reset();
  if (!text) {
    if (tag.label) tag.label->active = false;
    return;
  }
  if (!tag.label) tag.label = TakeLabel();
  tag.label->active = true;
  const float scale = canvas_.get()->scaleFactor();
  tag.label->layout.offset = *point * (1 / scale);
  if (tag.label->text() != *text) tag.label->SetText(*text);
}

void PlayerTagCanvas::LateUpdate() {
  const Camera eye = ViewCamera();
  const Vec2 screen = canvas_.get()->screen();
  flags.Place(eye, screen, canvas_.get()->scaleFactor());
  if (!Canvas->active) return;
  std::map<int, Tag> kept;
  for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>()) {
    if (player->IsMine()) continue;
    const int actor = player->OwnerActor();
    auto found = tags_.find(actor);
    Tag tag = found == tags_.end() ? Tag{} : std::move(found->second);
    if (found != tags_.end()) tags_.erase(found);
    const RoomMember* member = NetworkService::Instance().FindPlayer(actor);
    const bool enemy = member ? TeamHelper::CanDamage(*member, false) : true;
    const std::string setupFor = (member ? member->NickName : std::string()) + (enemy ? "\x01" : "\x02");
    if (tag.setupFor != setupFor) {
      tag.name.Setup(enemy, member ? member->NickName : std::string());
      tag.setupFor = setupFor;
    }
    Place(tag, player->transform().position() + Vec3{0, HeadHeight, 0}, eye, screen);
    kept.emplace(actor, std::move(tag));
  }
  // Players gone from the scene give their labels back.
  for (auto& [actor, tag] : tags_)
    if (tag.label) {
      tag.label->active = false;
      pool_.push_back(tag.label);
    }
  tags_ = std::move(kept);
}

}  // namespace brimhold
