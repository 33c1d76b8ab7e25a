#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "animation/animation_parameters.h"
#include "animation/clip.h"

namespace brimhold {

// One state of a layer: a clip played at a rate, the rate scaled by a float parameter when
// one is named. A state without keys holds the rest pose and is timed as one second.
struct AnimationState {
  std::string name;
  Clip clip;
  std::string speedParameter;
  float speed = 1;
  bool reverse = false;              // plays the clip from its end to its start
  bool finishBeforeLeaving = false;  // no transition is taken until the clip has played out
  // Runs on each step while the state plays, with the state's normalised time.
  std::function<void(AnimationParameters&, float normalizedTime)> behaviour;
};

// A layer's state machine: states, transitions from any state (the first whose condition
// holds wins, and the layer cross-fades to it), and the pose it gives. An override layer
// replaces the joints it covers by its weight; an additive one lays its pose over them.
class AnimationLayer {
public:
  enum class Blend { Override, Additive };

  std::string name;
  Blend blend = Blend::Override;
  float weight = 1;
  std::vector<int> mask;  // the joints it covers; empty covers every joint and the root
  float fadeSeconds = 0.2f;

  void AddState(AnimationState state);
  void AddTransition(std::string to, std::function<bool(AnimationParameters&)> when);
  // Plays a state at once from a normalised time; an unknown name changes nothing.
  void Play(std::string_view state, float normalizedTime = 0);
  // Fades from what plays now into the state, from its start, over seconds.
  void CrossFade(std::string_view state, float seconds);
  // Takes the first transition that holds, runs the state's behaviour and moves time on.
  void Step(float dt, AnimationParameters& parameters);
  Pose Sample() const;

  const AnimationState* Find(std::string_view state) const;
  // The name of what plays now; empty before anything played.
  std::string_view CurrentState() const;
  // Seconds into the current state over its clip's length.
  float NormalizedTime() const;
  bool Fading() const { return fade_ < fadeLength_; }

private:
  struct Playing {
    int state = -1;
    float time = 0;
  };
  struct Transition {
    std::string to;
    std::function<bool(AnimationParameters&)> when;
  };

  int IndexOf(std::string_view state) const;
  bool Settled() const;
  void TakeTransition(AnimationParameters& parameters);
  float RateOf(const AnimationState& state, const AnimationParameters& parameters) const;
  void Advance(Playing& playing, float dt, const AnimationParameters& parameters) const;
  Pose SampleOf(const Playing& playing) const;

  std::vector<AnimationState> states_;
  std::vector<Transition> transitions_;
  Playing current_, previous_;
  float fade_ = 0, fadeLength_ = 0;
};

}  // namespace brimhold
