#pragma once

#include <vector>

#include "animation/animation_layer.h"

namespace brimhold {

// Layers over one rig, stepped together on shared parameters. The first layer gives the
// base pose; each further one overrides or adds to the joints it covers, by its weight.
class Animator {
public:
  explicit Animator(int joints) : joints_(joints) {}

  AnimationParameters parameters;
  std::vector<AnimationLayer> layers;

  void Step(float dt);
  Pose Evaluate() const;
  int Joints() const { return joints_; }

private:
  int joints_;
};

}  // namespace brimhold
