#include "visuals/world_view.h"

#include <optional>

#include "animation/rigs.h"
#include "damage/kill_cam.h"
#include "match/event_handler.h"
#include "match/team_helper.h"
#include "net/network_player.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/net/net_room.h"
#include "platform/physics/physics_world.h"
#include "visuals/body_parts.h"
#include "visuals/explosion_view.h"
#include "visuals/humanoid.h"
#include "visuals/map_geometry.h"
#include "visuals/on_visible.h"
#include "visuals/player_animation.h"
#include "visuals/remote_weapon_view.h"
#include "weapons/sniper_scope.h"
#include "weapons/weapon.h"
#include "weapons/weapon_animation_base.h"
#include "weapons/weapon_rig.h"

namespace brimhold {
namespace {

constexpr Color kSleeve{0.3f, 0.32f, 0.26f, 1};
constexpr Color kLooseBody{0.5f, 0.46f, 0.4f, 1};
constexpr float kOffScreenMargin = 0.25f;  // of the screen: a body partly in view still counts

Team TeamOfActor(int actor) {
  for (const RoomMember& member : NetRoom::Current().PlayerList())
    if (member.ActorNumber == actor) return TeamHelper::GetTeam(&member);
  return Team::None;
}

// Whether the camera sees the body: its middle on the screen or near an edge of it.
bool Sees(const Camera& camera, const NetworkPlayer& player, int width, int height) {
  const auto at =
      camera.WorldToScreen(player.transform().position(), static_cast<float>(width), static_cast<float>(height));
  const float marginX = kOffScreenMargin * static_cast<float>(width);
  const float marginY = kOffScreenMargin * static_cast<float>(height);
  return at && at->x > -marginX && at->x < static_cast<float>(width) + marginX && at->y > -marginY &&
         at->y < static_cast<float>(height) + marginY &&
         Vec3::Distance(camera.position, player.transform().position()) < camera.farPlane;
}

}  // namespace

WorldView::WorldView(Renderer& renderer, std::string mapsFolder)
    : renderer_(renderer), meshes_(ShapeMeshes::Upload(renderer)), mapsFolder_(std::move(mapsFolder)) {
  drawWeapon_ = EventHandler::OnWeaponDraw().Add([this](Weapon& weapon) {
    firstPerson_.weapon = ModelOfWeapon(weapon.WeaponID(), weapon.Type());
    drawn_ = &weapon;
  });
  fireWeapon_ = EventHandler::OnWeaponFire().Add([this](Weapon&, bool) { ++pendingShots_; });
}

WorldView::~WorldView() {
  drawWeapon_.Reset();
  fireWeapon_.Reset();
}

// A map's scene makes a root object named after the map; its data is read again from the
// maps folder, as only the game's own map names reach the file system.
void WorldView::FollowMap() {
  for (const std::string_view name : MapNames) {
    const GameObject* root = GameObject::Find(name);
    if (!root) continue;
    if (map_ && map_->name == name) return;
    MapLoadResult loaded = LoadMapData(mapsFolder_ + "/" + std::string(*MapFileName(name)));
    if (!loaded.map) return;
    map_ = std::move(*loaded.map);
    UploadMapGeometry(renderer_, *map_);
    return;
  }
}

bool WorldView::SeeingThroughEyes() const {
  const GameObject* eyes = NetworkPlayer::LocalPlayer() ? GameObject::Find("CameraHolder") : nullptr;
  return eyes && eyes->activeInHierarchy();
}

Camera WorldView::CurrentCamera() const {
  Camera camera;
  const GameObject* overview = GameObject::Find("RoomCamera");
  const KillCam* killCam = FindObjectOfType<KillCam>();
  if (killCam && killCam->isActiveAndEnabled()) {
    camera.position = killCam->transform().position();
    camera.rotation = killCam->transform().rotation();
  } else if (SeeingThroughEyes()) {
    const Transform& eyes = GameObject::Find("CameraHolder")->transform();
    camera.position = eyes.position();
    camera.rotation = eyes.rotation();
    camera.fieldOfView = IWeaponRig::Current().FieldOfView();
  } else if (overview) {
    camera.position = overview->transform().position();
    camera.rotation = overview->transform().rotation();
  } else if (map_) {
    camera.position = map_->overviewCamera.position;
    camera.rotation = map_->overviewCamera.rotation;
  }
  camera.farPlane = renderer_.Quality().drawDistance;
  return camera;
}

void WorldView::AddPlayer(const NetworkPlayer& player) {
  const Color team = TeamColor(TeamOfActor(player.OwnerActor()));
  const auto* animation = player.gameObject().GetComponentInChildren<PlayerAnimation>();
  std::optional<BodyAnimator> settled;
  if (!animation) settled = SettledBody(PoseOf(player));
  const BodyAnimator& body = animation ? animation->Body() : *settled;
  // The weapon model follows the drawn hands; once dropped it is drawn where it lies.
  bool inHands = true;
  if (NetworkWeapon* model = player.CurrentWeapon()) {
    HoldRemoteWeapon(*model, body.WeaponGrip());
    inHands = !model->Ragdolled();
  }
  AddHumanoidParts(meshes_, body, team, parts_, inHands);
}

// A shot flashes at the muzzle and draws a tracer to what it hits, leaving an impact there.
void WorldView::ShowShot(Vec3 from, Vec3 direction, Quat rotation) {
  effects_.MuzzleFlash(from, rotation);
  const auto hit = CurrentPhysicsWorld().Raycast(from, direction, ShotReach);
  effects_.Tracer(from, hit ? hit->point : from + direction * ShotReach);
  if (hit) effects_.Impact(hit->point, hit->normal);
}

// The local shot goes where the view points, from the first-person muzzle.
void WorldView::OnLocalShot(const Camera& camera) {
  const Vec3 muzzle = FirstPersonMuzzle(camera, firstPerson_);
  const Vec3 forward = camera.rotation * Vec3::Forward();
  const auto hit = CurrentPhysicsWorld().Raycast(camera.position, forward, ShotReach);
  const Vec3 target = hit ? hit->point : camera.position + forward * ShotReach;
  ShowShot(muzzle, (target - muzzle).Normalized(), camera.rotation);
}

// Another player's shots, as its weapon model counted them since the last frame; only the
// newest is shown (the stream brings them a tenth of a second apart at most). The tracer runs
// from the model's muzzle to where the shooter's bullet stopped.
void WorldView::NoteRemoteShots(const NetworkPlayer& player) {
  const NetworkWeapon* weapon = player.CurrentWeapon();
  if (!weapon) return;
  const auto [seen, first] = remoteShotsSeen_.try_emplace(player.OwnerActor(), weapon->ShotsFired());
  if (!first && weapon->ShotsFired() > seen->second && !dynamic_cast<const NetworkLauncher*>(weapon)) {
    const RemoteShotView shot = ViewOfRemoteShot(*weapon, weapon->LastShot());
    effects_.MuzzleFlash(shot.muzzle, shot.rotation);
    effects_.Tracer(shot.muzzle, shot.end);
  }
  seen->second = weapon->ShotsFired();
}

// Aimed through a scope, the HUD's overlay stands where the weapon would be.
bool WorldView::LookingThroughScope() const {
  const Weapon* weapon = drawn_.Get();
  const SniperScope* scope = weapon ? weapon->gameObject().GetComponent<SniperScope>() : nullptr;
  return scope && scope->Overlay() && scope->Overlay()->activeSelf();
}

void WorldView::AddFirstPerson(const Camera& camera) {
  if (const Weapon* weapon = drawn_.Get()) {
    if (const WeaponAnimationBase* animation = weapon->Animation()) {
      const Pose pose = animation->ViewPose();
      firstPerson_.offset = pose.offset;
      firstPerson_.turn = pose.turns.empty() ? Quat::Identity() : pose.turns[ViewWeaponJoint];
    }
  }
  for (; pendingShots_ > 0; --pendingShots_) OnLocalShot(camera);
  if (LookingThroughScope()) return;
  AddFirstPersonParts(meshes_, camera, firstPerson_, kSleeve, parts_);
}

void WorldView::Draw(int width, int height) { DrawScene(CurrentCamera(), width, height, SeeingThroughEyes()); }

void WorldView::DrawScene(const Camera& camera, int width, int height, bool firstPerson) {
  FollowMap();
  const Time& time = Time::Current();
  effects_.Update(time.deltaTime());
  parts_.clear();
  for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>()) {
    if (player->IsMine()) continue;
    if (auto* onVisible = player->gameObject().GetComponentInChildren<OnVisible>())
      onVisible->SetVisible(Sees(camera, *player, width, height));
    NoteRemoteShots(*player);
    AddPlayer(*player);
  }
  AddRigidBodyParts(meshes_, kLooseBody, parts_);
  AddDroppedWeaponParts(meshes_, parts_);
  AddExplosionParts(meshes_, parts_);
  if (firstPerson) AddFirstPerson(camera);
  pendingShots_ = 0;
  effects_.AddParts(meshes_, parts_);
  for (const ModelPart& part : parts_) renderer_.Draw(part.mesh, SurfaceLook::Plain, part.instance);
  renderer_.RenderFrame(camera, lighting, width, height);
  AudioOutput::Current().SetListener(camera.position, camera.rotation);
}

}  // namespace brimhold
