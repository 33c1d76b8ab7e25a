/*
 * Queues load and unload requests so that scenes do not change under a running callback, build or
 * task. ApplyRequests works the queue off in order; it runs at once when nothing stands in the
 * way, otherwise EndFrame gets to it. Asynchronous loads wait in a second queue, whose front moves
 * forward by one step per EndFrame and then joins the first queue. scenes_ owns the loaded scenes,
 * while active_ and building_ point into it and decide where new objects go.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/log/guarded_call.h"

namespace brimhold {
namespace {

// Frames an asynchronous load spends before it holds at 0.9, ready to activate.
constexpr float kAsyncStep = 0.3f;
// A load at the front of its queue reaches this in three steps (0.3, 0.6, 0.9); the fourth
// EndFrame can activate it.
constexpr float kAsyncReady = 0.9f;

}  // namespace

SceneManager& SceneManager::Current() { return World::Current().scenes; }

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool SceneManager::Refuse(std::string_view name) const {
  if (IsRegistered(name)) return false;
  LogError("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.");
  return true;
}

bool SceneManager::Deferring() const {
  return inFrame_ || applying_ || world_.objects.Building() || world_.objects.InCallback() || world_.tasks.InsideTask();
}

// True means the request was accepted; when deferring, the scene is built only later.
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (Refuse(name)) return false;
  requests_.push_back({name, mode, false, nullptr});
  if (!Deferring()) ApplyRequests();
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (Refuse(name)) return nullptr;
  auto progress = std::make_shared<AsyncLoad>(name);
  asyncLoads_.push_back({name, mode, false, progress});
  return progress;
}

bool SceneManager::UnloadScene(const std::string& name) {
  if (!IsLoaded(name)) {
    LogError("Scene '" + name + "' couldn't be unloaded because it is not loaded.");
    return false;
  }
  // The name is looked up again when the request is applied, so an unload whose scene is gone by
  // then is dropped.
  requests_.push_back({name, LoadSceneMode::Additive, true, nullptr});
  if (!Deferring()) ApplyRequests();
  return true;
}

bool SceneManager::IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }

bool SceneManager::IsLoading(std::string_view name) const {
  // A request leaves its queue before it is carried out, so a scene being built no longer counts
  // as loading.
  auto loads = [name](const Request& request) { return !request.unload && request.name == name; };
  return std::any_of(requests_.begin(), requests_.end(), loads) ||
         std::any_of(asyncLoads_.begin(), asyncLoads_.end(), loads);
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  // Additive loads can repeat a name; the scene loaded first is the one found.
  for (const auto& scene : scenes_)
    if (scene->name_ == name) return scene.get();
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  const bool loaded =
      std::any_of(scenes_.begin(), scenes_.end(), [scene](const auto& each) { return each.get() == scene; });
  if (loaded) active_ = scene;
  return loaded;
}

Scene* SceneManager::GetSceneAt(std::size_t index) const {
  return index < scenes_.size() ? scenes_[index].get() : nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root()->gameObject();
  if (&root != &object) LogWarning("DontDestroyOnLoad only works for root objects; keeping its root.", object.name);
  // Held outside scenes_, so single loads and lookups by name do not reach it.
  if (!keptScene_) keptScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
  MoveToScene(root, *keptScene_);
}

void SceneManager::MoveToScene(GameObject& root, Scene& scene) {
  if (root.scene_ == &scene || root.transform_.parent()) return;
  // Must precede AssignScene, which overwrites the scene_ read here.
  std::erase(root.scene_->roots_, &root.transform_);
  root.AssignScene(&scene);
  scene.roots_.push_back(&root.transform_);
}

Scene& SceneManager::SceneForNewObjects() {
  if (building_) return *building_;
  if (!active_) {
    scenes_.push_back(std::make_unique<Scene>(""));
    active_ = scenes_.back().get();
  }
  return *active_;
}

void SceneManager::EndFrame() {
  inFrame_ = false;
  ApplyRequests();
  AdvanceAsync();
}

void SceneManager::ApplyRequests() {
  // Builders and destroy callbacks may ask for more loads; they queue behind this one.
  applying_ = true;
  while (!requests_.empty()) {
    const Request request = std::move(requests_.front());
    // Removed before the work starts, because builders and callbacks may append to the queue
    // meanwhile.
    requests_.erase(requests_.begin());
    if (request.unload) {
      if (Scene* scene = GetSceneByName(request.name)) Unload(*scene);
    } else {
      Build(request.name, request.mode);
    }
  }
  applying_ = false;
}

void SceneManager::AdvanceAsync() {
  if (asyncLoads_.empty()) return;
  AsyncLoad& load = *asyncLoads_.front().progress;
  if (load.progress_ < kAsyncReady) {
    load.progress_ = std::min(kAsyncReady, load.progress_ + kAsyncStep);
    return;
  }
  if (!load.allowSceneActivation) return;
  // The local request shares ownership of the progress object, so load stays valid after the queue
  // entry is gone.
  Request request = std::move(asyncLoads_.front());
  asyncLoads_.pop_front();
  requests_.insert(requests_.begin(), request);
  ApplyRequests();
  load.progress_ = 1.0f;
  load.done_ = true;
}

void SceneManager::Build(const std::string& name, LoadSceneMode mode) {
  const auto builder = builders_.find(name);
  if (builder == builders_.end()) return;
  if (mode == LoadSceneMode::Single) {
    // Collected first, because Unload erases from scenes_.
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) loaded.push_back(scene.get());
    for (Scene* scene : loaded) Unload(*scene);
  }
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene& scene = *scenes_.back();
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
  Scene* outer = building_;
  building_ = &scene;
  world_.objects.BeginBuild();
  GuardedCall(
      [&] {
        if (builder->second) builder->second(scene);
      },
      "Scene '" + name + "' failed to build");
  // building_ is still set here, so objects made by an Awake that runs now land in the new scene
  // as well.
  world_.objects.EndBuild();
  building_ = outer;
}

void SceneManager::Unload(Scene& scene) {
  // Objects made by destroy callbacks must not land in the scene that is going away.
  if (active_ == &scene) {
    // Moves on to the first remaining scene; if there is none, SceneForNewObjects creates one on
    // demand.
    active_ = nullptr;
    for (const auto& other : scenes_)
      if (other.get() != &scene) active_ = active_ ? active_ : other.get();
  }
  // A copy, since a callback can change roots_, for example through DontDestroyOnLoad. DestroyNow
  // leaves the freeing to Collect, so the pointers hold during the loop.
  const std::vector<Transform*> roots = scene.roots_;
  for (Transform* root : roots) world_.objects.DestroyNow(root->gameObject());
  world_.objects.Collect();
  std::erase_if(scenes_, [&scene](const auto& each) { return each.get() == &scene; });
}

}  // namespace brimhold
