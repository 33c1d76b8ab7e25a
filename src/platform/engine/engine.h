#pragma once

#include <functional>
#include <memory>

#include "platform/engine/clock.h"

namespace brimhold {

class ClientContext;
class World;

// The main loop of one client. Step() runs one frame in the client's own context:
//   1. network dispatch hook
//   2. Start of new components, then fixed steps: physics hook(fixed step), FixedUpdate
//   3. Start of components added since, Update
//   4. named calls that are due, waiting tasks
//   5. LateUpdate
//   6. end-of-frame tasks
//   7. rendering hook (none when headless: the same loop runs)
//   8. deferred destruction, then scene loads asked for during the frame
// A hook or callback that throws is logged; nothing throws out of Step().
class Engine {
public:
  // The engine of the current client (made on first use, bound to that client).
  static Engine& Current();
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // A ManualClock of 1/60 s frames until another clock is set.
  void SetClock(std::unique_ptr<FrameClock> clock);
  void SetNetworkDispatch(std::function<void()> dispatch) { networkDispatch_ = std::move(dispatch); }
  void SetPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
  void SetRenderer(std::function<void()> renderer) { renderer_ = std::move(renderer); }
  bool HasRenderer() const { return static_cast<bool>(renderer_); }

  void Step();

private:
  void RunHook(const std::function<void()>& hook, const char* failure);
  void RunFixedSteps();

  ClientContext& context_;
  World& world_;
  std::unique_ptr<FrameClock> clock_;
  std::function<void()> networkDispatch_;
  std::function<void(float)> physicsStep_;
  std::function<void()> renderer_;
};

}  // namespace brimhold
