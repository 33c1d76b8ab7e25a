/*
 * Runs one client's frame by advancing its time and then calling the world's objects, named calls,
 * tasks and scenes in a fixed order, with optional hooks in between. The context and world are
 * bound at construction, and Step makes that context current so that lookups made by callbacks
 * reach this client.
 */
#include "platform/engine/engine.h"

#include <string>

#include "platform/context/client_context.h"
#include "platform/engine/world.h"
#include "platform/log/guarded_call.h"

namespace brimhold {

Engine& Engine::Current() { return ClientContext::Current().Get<Engine>(); }

// Get<World>() records the World before the Engine, so the context, which destroys the newest
// state first, drops the Engine while its World still exists.
Engine::Engine()
    : context_(ClientContext::Current()), world_(context_.Get<World>()), clock_(std::make_unique<ManualClock>()) {}

void Engine::SetClock(std::unique_ptr<FrameClock> clock) {
  // A null clock is ignored, because Step uses clock_ without checking it.
  if (clock) clock_ = std::move(clock);
}

void Engine::Step() {
  ContextScope scope(context_);
  world_.time.BeginFrame(clock_->NextFrameSeconds());
  world_.scenes.BeginFrame();
  RunHook(networkDispatch_, "Network dispatch failed");
  world_.objects.RunStarts();
  RunFixedSteps();
  world_.objects.RunStarts();
  world_.objects.Update();
  world_.invokes.FireDue();
  world_.tasks.ResumeWaiting();
  world_.objects.LateUpdate();
  world_.tasks.ResumeEndOfFrame();
  RunHook(renderer_, "Rendering failed");
  world_.objects.DestroyDue();
  world_.scenes.EndFrame();
}

void Engine::RunFixedSteps() {
  while (world_.time.BeginFixedStep()) {
    if (physicsStep_) {
      // Read again for each step, since FixedUpdate may change it.
      const float step = world_.time.fixedDeltaTime();
      RunHook([&] { physicsStep_(step); }, "Physics step failed");
    }
    world_.objects.FixedUpdate();
  }
  world_.time.EndFixedSteps();
}

void Engine::RunHook(const std::function<void()>& hook, const char* failure) {
  if (hook) GuardedCall(hook, failure);
}

}  // namespace brimhold
