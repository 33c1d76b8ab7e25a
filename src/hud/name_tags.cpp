/*
 * Decides each frame which remote players get a tag, with what text and where. Event listeners
 * switch the whole tag layer on and off; while it is on, LateUpdate collects the players as
 * subjects and PlaceTags matches them to entries kept by actor number. Place then asks DrawName
 * for the text and tests for walls before it positions a label. Labels come from a pool and return
 * to it when their player disappears.
 */
#include "hud/name_tags.h"

#include <cmath>

#include "hud/hud_widgets.h"
#include "match/event_handler.h"
#include "match/player_stats.h"
#include "match/scene_instance.h"
#include "match/team_helper.h"
#include "net/network_player.h"
#include "platform/encoding/safe_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/net/net_room.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "weapons/weapon_rig.h"

namespace brimhold {

void DrawName::Setup(bool enemy, const std::string& playerName) {
  // Prepares both texts once, so frames only choose between them. The visible switch is left as it
  // was.
  Enemy = enemy;
  CloseName = std::string(enemy ? enemySymbol : friendlySymbol) + "\n" +
              (enemy ? "<color=#e64a00>" : "<color=#3399ff>") + PlayerText(playerName) + "</color>";
  FarName = enemy ? "" : friendlySymbol;
  IsSetUp = true;
}

std::optional<std::string> DrawName::TextAt(float z, float fromMiddle, float peripheral) const {
  if (!IsSetUp || !visible || z <= 0) return std::nullopt;
  // An enemy shows only below depth 10. A friend also shows below 25, or at greater depth near the
  // middle: on a 1920 pixel wide screen the limit is 480, so a friend at depth 40 shows at 300
  // pixels from the middle and not at 600.
  const bool shown = z < distanceHide || (!Enemy && z < friendlyDistance) || (!Enemy && fromMiddle <= peripheral);
  if (!shown) return std::nullopt;
  return z < distanceHide ? CloseName : FarName;
}

PlayerTagCanvas* PlayerTagCanvas::Instance() { return SceneInstance<PlayerTagCanvas>::Get(); }

void PlayerTagCanvas::Awake() {
  SceneInstance<PlayerTagCanvas>::Set(this);
  UiCanvas& canvas = canvas_.Create("PlayerTagCanvas", SortOrder);
  canvas.scaler.matchWidthOrHeight = 1;
  scope.Build(canvas.root(), transform());
  tagLayer_ = &Group(canvas.root(), "PlayerTags", RectLayout::Stretch());
  // The layer stays off until the local player's spawn event turns it on.
  tagLayer_->active = false;
  flags.Build(canvas.root());
}

void PlayerTagCanvas::OnEnable() {
  spawnListener_ = EventHandler::OnPlayerSpawn().Add([this](int, bool isLocal) {
    if (!isLocal) return;
    tagLayer_->active = true;
    for (auto& [actor, tag] : tags_) tag.name.IsSetUp = false;  // sides are read again
  });
  deathListener_ = EventHandler::OnLocalPlayerDeath().Add([this](int) { tagLayer_->active = false; });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Countdown) tagLayer_->active = false;
  });
}

void PlayerTagCanvas::OnDisable() {
  spawnListener_.Reset();
  deathListener_.Reset();
  phaseListener_.Reset();
}

// An actor without an entry gets one here. Entries are erased when PlaceTags no longer lists the
// actor, and a later entry starts visible again.
void PlayerTagCanvas::ToggleNameTag(int actor, bool shown) { tags_[actor].name.visible = shown; }

std::size_t PlayerTagCanvas::shownTags() const {
  std::size_t count = 0;
  for (const auto& [actor, tag] : tags_) count += tag.label && tag.label->active && tagLayer_->active;
  return count;
}

// Null means either no entry for the actor or an entry that has not needed a label yet.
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
  UiText& label = Label(*tagLayer_, "NameTag", RectLayout::Pinned({0, 0}, {360, 100}), 34, TextAnchor::LowerCenter);
  // The pivot is the middle of the lower edge, so the text stands on the projected point and grows
  // upwards from it.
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
  // The weapon rig supplies the field of view even when no holder is found; the eye then keeps its
  // default position and rotation.
  eye.fieldOfView = IWeaponRig::Current().FieldOfView();
  return eye;
}

bool PlayerTagCanvas::Hidden(const Camera& eye, Vec3 head) const {
  if (!wallsHide) return false;
  const Vec3 between = head - eye.position;
  const float distance = between.Magnitude();
  if (distance <= 0) return false;
  const auto hit = PhysicsScene::Current().world().Raycast(eye.position, between * (1 / distance), distance);
  // The half unit of slack lets hits close to the head pass: at distance 10, a hit at 9.6 leaves
  // the tag shown and one at 9.4 hides it.
  return hit && hit->distance < distance - 0.5f;
}

void PlayerTagCanvas::Place(Tag& tag, Vec3 head, const Camera& eye, Vec2 screen) {
  const float z = eye.ToView(head).z;
  const std::optional<Vec2> point = eye.WorldToScreen(head, screen.x, screen.y);
  const Vec2 middle{std::floor(screen.x / 2), std::floor(screen.y / 2)};
  const float fromMiddle = point ? std::hypot(point->x - middle.x, point->y - middle.y) : 1e9f;
  std::optional<std::string> text = point ? tag.name.TextAt(z, fromMiddle, std::floor(screen.x / 4)) : std::nullopt;
  // The ray is cast only for tags that would otherwise show, which spares a physics query for the
  // others.
  if (text && Hidden(eye, head)) text.reset();
  if (!text) {
    // A hidden tag keeps its label for its next appearance; only PlaceTags hands labels back.
    if (tag.label) tag.label->active = false;
    return;
  }
  if (!tag.label) tag.label = TakeLabel();
  tag.label->active = true;
  const float scale = canvas_.get()->scaleFactor();
  // WorldToScreen works in pixels and the layout in canvas units: 960 pixels at a scale of 1.5
  // becomes 640.
  tag.label->layout.offset = *point * (1 / scale);
  if (tag.label->text() != *text) tag.label->SetText(*text);
}

void PlayerTagCanvas::LateUpdate() {
  scope.Update();
  const Camera eye = ViewCamera();
  // Flag markers are placed before the layer check, so they keep following the camera while the
  // name tags are off.
  flags.Place(eye, canvas_.get()->screen(), canvas_.get()->scaleFactor());
  if (!tagLayer_->active) return;
  GatherSubjects();
  PlaceTags(subjects_, eye);
}

void PlayerTagCanvas::GatherSubjects() {
  subjects_.clear();
  const NetRoom& room = NetRoom::Current();
  for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>()) {
    if (player->IsMine()) continue;
    const RoomMember* member = room.FindPlayer(player->OwnerActor());
    // A player without a room member entry counts as an enemy with an empty name; otherwise the
    // side follows from whether damage is allowed.
    subjects_.push_back({player->OwnerActor(), player->transform().position() + Vec3{0, HeadHeight, 0},
                         member ? member->NickName : std::string(), !member || TeamHelper::CanDamage(*member, false)});
  }
}

void PlayerTagCanvas::PlaceTags(const std::vector<TagSubject>& subjects, const Camera& eye) {
  const Vec2 screen = canvas_.get()->screen();
  // Marks every entry unseen, so whatever is still unmarked after the subjects are placed belongs
  // to a player who is gone.
  for (auto& [actor, tag] : tags_) tag.seen = false;
  for (const TagSubject& subject : subjects) {
    Tag& tag = tags_[subject.actor];
    tag.seen = true;
    // Texts are rebuilt only when the name or side differs from the last setup, or when a local
    // spawn has cleared IsSetUp.
    if (!tag.name.IsSetUp || tag.setupName != subject.name || tag.setupEnemy != subject.enemy) {
      tag.name.Setup(subject.enemy, subject.name);
      tag.setupName = subject.name;
      tag.setupEnemy = subject.enemy;
    }
    Place(tag, subject.head, eye, screen);
  }
  // Players gone from the scene give their labels back.
  for (auto it = tags_.begin(); it != tags_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    if (it->second.label) {
      it->second.label->active = false;
      pool_.push_back(it->second.label);
    }
    // erase returns the following iterator, which keeps the loop valid while entries are removed.
    it = tags_.erase(it);
  }
}

}  // namespace brimhold
