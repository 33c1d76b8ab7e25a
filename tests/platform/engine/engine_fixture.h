#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace brimhold::testing {

// Each test gets its own client, driven by a manual clock of 20 ms frames, so one fixed
// step runs per frame.
class EngineTest : public ::testing::Test {
protected:
  static constexpr double kFrame = 0.02;

  EngineTest() { engine_.SetClock(std::make_unique<ManualClock>(kFrame)); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step();
  }

  ClientContext context_{"test"};
  ContextScope scope_{context_};
  Engine& engine_ = Engine::Current();
  World& world_ = World::Current();
};

// Writes each callback it receives to a shared journal, tagged with its label.
class LifecycleRecorder : public Component {
public:
  LifecycleRecorder(std::vector<std::string>& journal, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}

protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_.push_back(label_.empty() ? what : label_ + ":" + what); }

private:
  std::vector<std::string>& journal_;
  std::string label_;
};

// A component with no behaviour, for finding and handles.
class Marker : public Component {
public:
  int value = 0;
};

}  // namespace brimhold::testing
