#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"

namespace brimhold {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

// A scene load in progress: progress runs from 0 to 1 over a few frames; when it holds at
// 0.9 the scene waits for allowSceneActivation, then it is built and isDone turns true.
class AsyncLoad {
public:
  explicit AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return sceneName_; }
  bool allowSceneActivation = true;

private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
};

// Scenes of one client, by name. Only registered names load: any other is refused with
// a log line and answered with false or none, so a name from the network or a file never
// reaches anything but this table. A load asked for between frames is applied at once;
// one asked for during a frame, or from a callback, task or builder, at the end of the
// (next) frame, so no object is freed while its own code runs.
class SceneManager {
public:
  using SceneBuilder = std::function<void(Scene&)>;

  static SceneManager& Current();
  explicit SceneManager(World& world) : world_(world) {}

  // Registering a name again replaces its builder.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;

  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  bool UnloadScene(const std::string& name);

  bool IsLoaded(std::string_view name) const;
  // Asked for and not yet applied.
  bool IsLoading(std::string_view name) const;
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  std::size_t sceneCount() const { return scenes_.size(); }
  Scene* GetSceneAt(std::size_t index) const;

  // Moves the object's root into the scene that single loads keep.
  void DontDestroyOnLoad(GameObject& object);
  // Where GameObject::Create puts a new object: the scene being built, else the active
  // scene (an untitled one is opened when none is loaded).
  Scene& SceneForNewObjects();
  void MoveToScene(GameObject& root, Scene& scene);

  // Engine loop.
  void BeginFrame() { inFrame_ = true; }
  void EndFrame();

private:
  struct Request {
    std::string name;
    LoadSceneMode mode;
    bool unload = false;
    std::shared_ptr<AsyncLoad> progress;  // only for asynchronous loads
  };

  bool Refuse(std::string_view name) const;
  bool Deferring() const;
  void Apply(const Request& request);
  void Build(const std::string& name, LoadSceneMode mode);
  void Unload(Scene& scene);
  void ApplyRequests();
  void AdvanceAsync();

  World& world_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keptScene_;  // objects kept across loads
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<Request> requests_;
  std::deque<Request> asyncLoads_;
  bool inFrame_ = false;
  bool applying_ = false;
};

}  // namespace brimhold
