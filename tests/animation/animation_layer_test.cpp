/*
 * Checks how clips are sampled, how a layer moves between states and how an animator mixes layers.
 * The helpers build small poses whose offset along x shows which key, state or blend was reached,
 * so the expected numbers can be worked out by hand. Parameters are set before a Step, because the
 * step is what reads them, takes transitions and advances time.
 */
#include "animation/animation_layer.h"

#include <gtest/gtest.h>

#include "animation/animator.h"

namespace brimhold {
namespace {

Pose Moved(float x) { return {Vec3{x, 0, 0}, {Quat::Identity()}}; }

// The second key sits at half the length. A 2 s clip thus climbs from 0 to 1 in its first second,
// and the second one shows what happens past the last key: hold, or blend back when looping.
Clip Slide(std::string name, float length, bool loop) {
  return {std::move(name), length, loop, {{0, Moved(0)}, {length / 2, Moved(1)}}};
}

AnimationState State(std::string name, Clip clip, std::string speed = "") {
  AnimationState state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.speedParameter = std::move(speed);
  return state;
}

TEST(ClipTest, KeysBlendAndLoopsWrapIntoTheirFirstKey) {
  const Clip once = Slide("once", 2, false);
  EXPECT_FLOAT_EQ(once.Sample(0.5f).offset.x, 0.5f);
  EXPECT_FLOAT_EQ(once.Sample(1.5f).offset.x, 1);  // held after the last key
  // A time before the start is held at the first key.
  EXPECT_FLOAT_EQ(once.Sample(-1).offset.x, 0);
  const Clip looping = Slide("loop", 2, true);
  EXPECT_FLOAT_EQ(looping.Sample(1.5f).offset.x, 0.5f);  // back towards the first key
  // 2.5 s wraps to 0.5 s, half way up the climb.
  EXPECT_FLOAT_EQ(looping.Sample(2.5f).offset.x, 0.5f);
}

TEST(AnimationLayerTest, PlayStartsAtANormalisedTimeAndTheSpeedParameterScalesIt) {
  AnimationParameters parameters;
  AnimationLayer layer;
  layer.AddState(State("Slide", Slide("Slide", 2, false), "SlideSpeed"));
  layer.Play("Slide", 0.25f);
  EXPECT_EQ(layer.CurrentState(), "Slide");
  EXPECT_FLOAT_EQ(layer.NormalizedTime(), 0.25f);
  parameters.SetFloat("SlideSpeed", 2);
  // At speed 2, a step of 0.25 s plays 0.5 s of the 2 s clip. That is a quarter of it, taking the
  // normalised time from 0.25 to 0.5.
  layer.Step(0.25f, parameters);
  EXPECT_FLOAT_EQ(layer.NormalizedTime(), 0.5f);
  layer.Play("Missing");  // unknown: nothing changes
  EXPECT_EQ(layer.CurrentState(), "Slide");
  layer.Step(10, parameters);
  EXPECT_FLOAT_EQ(layer.NormalizedTime(), 1);  // a clip that does not loop stops at its end
}

TEST(AnimationLayerTest, TransitionsCrossFadeFromTheOldStateToTheNew) {
  AnimationParameters parameters;
  AnimationLayer layer;
  layer.fadeSeconds = 0.5f;
  layer.AddState(State("Left", {"Left", 1, false, {{0, Moved(-1)}}}));
  layer.AddState(State("Right", {"Right", 1, false, {{0, Moved(1)}}}));
  // Added before the rule for Left, which always holds. Once side is above 0 both conditions are
  // true, and the test relies on the earlier one winning.
  layer.AddTransition("Right", [](AnimationParameters& p) { return p.GetInteger("side") > 0; });
  layer.AddTransition("Left", [](AnimationParameters&) { return true; });
  layer.Step(0, parameters);
  EXPECT_EQ(layer.CurrentState(), "Left");
  EXPECT_FALSE(layer.Fading());  // the first state is there at once
  parameters.SetInteger("side", 1);
  // The step that starts the fade also counts towards it: 0.25 s of 0.5 s mixes -1 and 1 equally,
  // giving 0.
  layer.Step(0.25f, parameters);
  EXPECT_EQ(layer.CurrentState(), "Right");
  EXPECT_NEAR(layer.Sample().offset.x, 0, 1e-5f);  // half way
  layer.Step(0.25f, parameters);
  EXPECT_FALSE(layer.Fading());
  EXPECT_FLOAT_EQ(layer.Sample().offset.x, 1);
}

TEST(AnimationLayerTest, AStateThatMustFinishHoldsOffTransitionsAndATriggerIsUsedOnce) {
  AnimationParameters parameters;
  AnimationLayer layer;
  AnimationState flourish = State("Flourish", Slide("Flourish", 1, false));
  flourish.finishBeforeLeaving = true;
  layer.AddState(std::move(flourish));
  layer.AddState(State("Rest", {}));
  layer.AddTransition("Flourish", [](AnimationParameters& p) { return p.ConsumeTrigger("go"); });
  // Always true, so only finishBeforeLeaving can keep the layer in Flourish during the next steps.
  layer.AddTransition("Rest", [](AnimationParameters&) { return true; });
  parameters.SetTrigger("go");
  layer.Step(0.5f, parameters);
  EXPECT_EQ(layer.CurrentState(), "Flourish");
  EXPECT_FALSE(parameters.IsTriggered("go"));
  layer.Step(0.4f, parameters);
  EXPECT_EQ(layer.CurrentState(), "Flourish");
  layer.Step(0.2f, parameters);
  // The steps so far add up to 1.1 s, past the clip's 1 s. This empty step gives the layer another
  // chance to leave, so the test does not depend on the finishing step changing state itself.
  layer.Step(0, parameters);
  EXPECT_EQ(layer.CurrentState(), "Rest");
}

TEST(AnimatorTest, MaskedLayersOverrideTheirJointsAndAdditiveOnesAddToThem) {
  Animator animator(2);
  AnimationLayer base;
  base.AddState(State("Base", {"Base", 1, false, {{0, {Vec3{0, 1, 0}, {Quat::Euler(10, 0, 0), Quat::Identity()}}}}}));
  base.Play("Base");
  AnimationLayer second;
  // Only the second joint belongs to this layer, so its offset of 5 must not show in the result.
  second.mask = {1};
  second.AddState(State("Turn", {"Turn", 1, false, {{0, {Vec3{5, 0, 0}, {Quat::Identity(), Quat::Euler(0, 40, 0)}}}}}));
  second.Play("Turn");
  AnimationLayer extra;
  extra.blend = AnimationLayer::Blend::Additive;
  // Half weight halves what is added: the offset of 2 gives 1, and the 20 degree turn gives 10 on
  // top of the base layer's 10, making 20 for the first joint.
  extra.weight = 0.5f;
  extra.AddState(State("Lean", {"Lean", 1, false, {{0, {Vec3{0, 0, 2}, {Quat::Euler(20, 0, 0), Quat::Identity()}}}}}));
  extra.Play("Lean");
  animator.layers = {base, second, extra};
  const Pose pose = animator.Evaluate();
  EXPECT_LT(Vec3::Distance(pose.offset, {0, 1, 1}), 1e-5f);  // the masked layer moves no root
  EXPECT_NEAR(Quat::Angle(pose.turns[0], Quat::Euler(20, 0, 0)), 0, 0.05f);
  EXPECT_NEAR(Quat::Angle(pose.turns[1], Quat::Euler(0, 40, 0)), 0, 0.05f);
}

}  // namespace
}  // namespace brimhold
