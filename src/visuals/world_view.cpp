#include "visuals/world_view.h"

#include "equipment/inventory_manager.h"
#include "match/event_handler.h"
#include "match/team_helper.h"
#include "net/network_player.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/net/network_service.h"
#include "platform/physics/character_settings.h"
#include "platform/physics/physics_world.h"
#include "visuals/body_parts.h"
#include "visuals/explosion_view.h"
#include "visuals/humanoid.h"
#include "visuals/map_geometry.h"
#include "visuals/remote_weapon_view.h"
#include "weapons/weapon.h"
#include "weapons/weapon_rig.h"

namespace brimhold {
namespace {

constexpr Color kSleeve{0.3f, 0.32f, 0.26f, 1};
constexpr Color kLooseBody{0.5f, 0.46f, 0.4f, 1};

Team TeamOfActor(int actor) {
  for (const RoomMember& member : NetworkService::Instance().PlayerList())
    if (member.ActorNumber == actor) return TeamHelper::GetTeam(&member);
  return Team::None;
}

// The catalogue's kind of the weapon tells a shotgun from another gun.
WeaponModelKind ModelOfWeapon(int weaponId, WeaponType type) {
  const WeaponData* data = InventoryManager::GetWeaponDataByID(weaponId);
  return ModelKindOf(data ? data->Weapon().Kind : WeaponKind::Gun, type);
}

}  // namespace

WorldView::WorldView(Renderer& renderer, std::string mapsFolder)
    : renderer_(renderer), meshes_(ShapeMeshes::Upload(renderer)), mapsFolder_(std::move(mapsFolder)) {
  drawWeapon_ = EventHandler::OnWeaponDraw().Add([this](Weapon& weapon) {
    firstPerson_.weapon = ModelOfWeapon(weapon.WeaponID(), weapon.Type());
    firstPerson_.aiming = false;
  });
  aimWeapon_ = EventHandler::OnWeaponAimToggle().Add([this](Weapon&, bool aimed) { firstPerson_.aiming = aimed; });
  fireWeapon_ = EventHandler::OnWeaponFire().Add([this](Weapon&, bool) { ++pendingShots_; });
}

WorldView::~WorldView() {
  drawWeapon_.Reset();
  aimWeapon_.Reset();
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
  if (SeeingThroughEyes()) {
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

void WorldView::AddPlayer(const NetworkPlayer& player, float time) {
  const Transform& body = player.transform();
  HumanoidPose pose;
  pose.feet = body.position() - Vec3{0, CharacterSettings{}.height / 2, 0};
  pose.yawDegrees = body.rotation().EulerAngles().y;
  pose.aimDegrees = player.SmoothAimAngle();
  pose.crouched = player.BodyMovementState() == MovementState::Crouched;
  const Vec3 velocity = player.Velocity();
  pose.speed = Vec3{velocity.x, 0, velocity.z}.Magnitude();
  pose.time = time;
  pose.holdsWeapon = player.Weapon() != NetworkPlayer::NoWeaponID;
  pose.weapon = ModelOfWeapon(player.Weapon(), player.EquippedWeaponType());
  pose.weaponState = player.BodyWeaponState();
  if (NetworkWeapon* model = player.CurrentWeapon()) {
    HoldRemoteWeapon(*model, pose);
    pose.holdsWeapon = pose.holdsWeapon && !model->Ragdolled();
  }
  AddHumanoidParts(meshes_, pose, TeamColor(TeamOfActor(player.OwnerActor())), parts_);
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

void WorldView::AddFirstPerson(const Camera& camera) {
  for (; pendingShots_ > 0; --pendingShots_) OnLocalShot(camera);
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
    NoteRemoteShots(*player);
    AddPlayer(*player, static_cast<float>(time.time()));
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
