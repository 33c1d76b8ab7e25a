/*
 * Builds a pose by starting from rest and folding each layer over it in list order, so a later
 * layer works on what the earlier ones left. Stepping moves the layers on, while evaluating
 * changes nothing.
 */
#include "animation/animator.h"

namespace brimhold {
namespace {

Quat TurnOf(const Pose& pose, int joint) {
  return static_cast<std::size_t>(joint) < pose.turns.size() ? pose.turns[static_cast<std::size_t>(joint)]
                                                             : Quat::Identity();
}

void Mix(Pose& into, const Pose& layer, const AnimationLayer& by, int joints) {
  const bool additive = by.blend == AnimationLayer::Blend::Additive;
  const auto mixJoint = [&](int j) {
    if (j < 0 || j >= joints) return;
    Quat& turn = into.turns[static_cast<std::size_t>(j)];
    const Quat other = TurnOf(layer, j);
    // An override at weight 0.25 turns a quarter of the way to the layer's turn. An additive layer
    // applies a quarter of its own turn on top.
    turn = additive ? turn * Quat::Slerp(Quat::Identity(), other, by.weight) : Quat::Slerp(turn, other, by.weight);
  };
  if (!by.mask.empty()) {
    for (int j : by.mask) mixJoint(j);
    // A masked layer leaves here, so it never moves the root offset.
    return;
  }
  for (int j = 0; j < joints; ++j) mixJoint(j);
  into.offset = additive ? into.offset + layer.offset * by.weight : Vec3::Lerp(into.offset, layer.offset, by.weight);
}

}  // namespace

void Animator::Step(float dt) {
  for (AnimationLayer& layer : layers) layer.Step(dt, parameters);
}

Pose Animator::Evaluate() const {
  Pose pose = Pose::Rest(joints_);
  for (const AnimationLayer& layer : layers) Mix(pose, layer.Sample(), layer, joints_);
  return pose;
}

}  // namespace brimhold
