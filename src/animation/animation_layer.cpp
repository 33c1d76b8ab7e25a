/*
 * Runs one layer's state machine over clips. Step tests the transitions, runs the current state's
 * behaviour and then moves time on, while Sample only reads the result. During a fade two Playing
 * records are live, and previous_ counts only until fade_ reaches fadeLength_.
 */
#include "animation/animation_layer.h"

#include <algorithm>

namespace brimhold {

void AnimationLayer::AddState(AnimationState state) { states_.push_back(std::move(state)); }

void AnimationLayer::AddTransition(std::string to, std::function<bool(AnimationParameters&)> when) {
  transitions_.push_back({std::move(to), std::move(when)});
}

int AnimationLayer::IndexOf(std::string_view state) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}

const AnimationState* AnimationLayer::Find(std::string_view state) const {
  const int index = IndexOf(state);
  return index < 0 ? nullptr : &states_[static_cast<std::size_t>(index)];
}

void AnimationLayer::Play(std::string_view state, float normalizedTime) {
  const int index = IndexOf(state);
  if (index < 0) return;
  current_ = {index, normalizedTime * states_[static_cast<std::size_t>(index)].clip.length};
  // Equal zeros make Fading false, which cuts off a fade in progress.
  fade_ = fadeLength_ = 0;
}

void AnimationLayer::CrossFade(std::string_view state, float seconds) {
  const int index = IndexOf(state);
  if (index < 0) return;
  // Only two states are kept, so a fade begun during another drops the older one at once.
  previous_ = current_;
  current_ = {index, 0};
  fade_ = 0;
  // With nothing to fade from, the new state shows in full at once.
  fadeLength_ = previous_.state < 0 ? 0 : std::max(seconds, 0.0f);
}

std::string_view AnimationLayer::CurrentState() const {
  return current_.state < 0 ? std::string_view{} : states_[static_cast<std::size_t>(current_.state)].name;
}

float AnimationLayer::NormalizedTime() const {
  if (current_.state < 0) return 0;
  const float length = states_[static_cast<std::size_t>(current_.state)].clip.length;
  return length > 0 ? current_.time / length : 0;
}

float AnimationLayer::RateOf(const AnimationState& state, const AnimationParameters& parameters) const {
  return state.speed * (state.speedParameter.empty() ? 1 : parameters.GetFloat(state.speedParameter));
}

void AnimationLayer::Advance(Playing& playing, float dt, const AnimationParameters& parameters) const {
  if (playing.state < 0) return;
  const AnimationState& state = states_[static_cast<std::size_t>(playing.state)];
  playing.time += dt * RateOf(state, parameters);
  // A looping clip's time is not wrapped here, so 2.5 s into a 1 s loop gives a normalised time of
  // 2.5.
  if (!state.clip.loop) playing.time = std::clamp(playing.time, 0.0f, state.clip.length);
}

bool AnimationLayer::Settled() const {
  if (current_.state < 0) return true;
  const AnimationState& state = states_[static_cast<std::size_t>(current_.state)];
  return !state.finishBeforeLeaving || current_.time >= state.clip.length;
}

void AnimationLayer::TakeTransition(AnimationParameters& parameters) {
  if (!Settled()) return;
  for (const Transition& transition : transitions_) {
    if (!transition.when(parameters)) continue;
    // A transition to the state already playing still ends the search, so it holds off later ones
    // without restarting the clip.
    if (transition.to != CurrentState()) CrossFade(transition.to, fadeSeconds);
    return;
  }
}

void AnimationLayer::Step(float dt, AnimationParameters& parameters) {
  TakeTransition(parameters);
  // The behaviour sees the time before this step is added, 0 right after a cross-fade, and
  // parameters it sets already affect the rate used below.
  if (current_.state >= 0)
    if (const auto& behaviour = states_[static_cast<std::size_t>(current_.state)].behaviour)
      behaviour(parameters, NormalizedTime());
  Advance(current_, dt, parameters);
  if (Fading()) {
    Advance(previous_, dt, parameters);
    fade_ += dt;
  }
}

Pose AnimationLayer::SampleOf(const Playing& playing) const {
  if (playing.state < 0) return {};
  const AnimationState& state = states_[static_cast<std::size_t>(playing.state)];
  // Only the sampling point is mirrored: 0.5 s into a reversed 2 s clip samples it at 1.5 s.
  return state.clip.Sample(state.reverse ? state.clip.length - playing.time : playing.time);
}

Pose AnimationLayer::Sample() const {
  const Pose now = SampleOf(current_);
  if (!Fading()) return now;
  // At 0.05 s of a 0.2 s fade the weight is 0.25.
  return BlendPoses(SampleOf(previous_), now, fadeLength_ > 0 ? fade_ / fadeLength_ : 1);
}

}  // namespace brimhold
