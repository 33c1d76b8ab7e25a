#pragma once

#include "platform/engine/clock.h"
#include "platform/engine/invoke_scheduler.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/task_scheduler.h"
#include "platform/engine/templates.h"

namespace brimhold {

// All engine state of one client: its clock, objects, named calls, tasks, scenes and
// templates. It lives in the client's context, so two clients in one process never see
// each other's objects. Objects keep a reference to their world, so an object reached
// from another context still acts in its own.
class World {
public:
  static World& Current();

  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Declared so that tasks (whose frames may hold handles and callables) go before the
  // objects they belong to, and the schedulers outlive both.
  Time time;
  InvokeScheduler invokes{time};
  ObjectRegistry objects{*this};
  TaskScheduler tasks{time};
  SceneManager scenes{*this};
  Templates templates{*this};
};

}  // namespace brimhold
