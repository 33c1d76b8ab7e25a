#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "content/animation_data_file.h"
#include "platform/context/client_context.h"
#include "visuals/body_animator.h"

namespace brimhold {
namespace {

// One frame of a full room's bodies: 32 players walking, running, crouching and falling
// with every weapon kind, each body's state machine stepped, its spine aimed and its hands
// put on its weapon by inverse kinematics. Aim: under 0.3 ms.
void BM_Animate32BodiesWithIk(benchmark::State& state) {
  ClientContext context("bench");
  ContextScope scope(context);
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
  AnimationLibrary::InstallCurrent(*LoadAnimationData(root / "data" / AnimationDataFile));
  std::vector<BodyAnimator> bodies(32);
  std::vector<HumanoidPose> poses(32);
  for (std::size_t i = 0; i < poses.size(); ++i) {
    HumanoidPose& p = poses[i];
    const float angle = static_cast<float>(i) * 0.7f;
    p.feet = {std::cos(angle) * 10, 0, std::sin(angle) * 10};
    p.yawDegrees = static_cast<float>(i * 37 % 360);
    p.movement = static_cast<MovementState>(i % 3);
    p.velocity = Quat::Euler(0, p.yawDegrees, 0) * Vec3{0, 0, static_cast<float>(i % 8)};
    p.weapon = static_cast<WeaponModelKind>(i % 5);
    p.equippedType = static_cast<WeaponType>(i % 4);
    p.weaponState = static_cast<PlayerState>(i % 6);
  }
  float time = 0;
  for (auto _ : state) {
    time += 1.0f / 60;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      poses[i].aimDegrees = 30 * std::sin(time + static_cast<float>(i));
      bodies[i].Step(poses[i], 1.0f / 60);
    }
    benchmark::DoNotOptimize(bodies.back().Hand(true).position);
  }
}
BENCHMARK(BM_Animate32BodiesWithIk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
