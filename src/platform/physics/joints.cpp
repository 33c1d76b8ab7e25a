/*
 * Creates and removes ball joints that hold two bodies together at one point. The joint map owns
 * each Bullet constraint while the Bullet world keeps only a raw pointer to it, so every removal
 * takes the constraint out of the world before erasing its entry.
 */
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace brimhold {

using namespace physics_detail;

JointId PhysicsWorld::CreateBallJoint(BodyId a, BodyId b, Vec3 pivot) {
  const BodyEntry* first = impl_->Find(a);
  const BodyEntry* second = impl_->Find(b);
  if (!first || !second || a == b || !IsFinite(pivot)) {
    LogError("Physics joint refused: two different bodies and a finite pivot are needed.");
    return {};
  }
  btRigidBody& bodyA = *first->rigidBody;
  btRigidBody& bodyB = *second->rigidBody;
  // Bullet wants the pivot in each body's own space: for an unrotated body at (2, 0, 0), the world
  // pivot (3, 0, 0) becomes (1, 0, 0).
  const btVector3 pivotA = bodyA.getCenterOfMassTransform().inverse() * ToBt(pivot);
  const btVector3 pivotB = bodyB.getCenterOfMassTransform().inverse() * ToBt(pivot);
  auto constraint = std::make_unique<btPoint2PointConstraint>(bodyA, bodyB, pivotA, pivotB);
  impl_->world.addConstraint(constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
  const JointId id{impl_->nextId++};
  impl_->joints.emplace(id.value, JointEntry{a, b, std::move(constraint)});
  return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
  const auto found = impl_->joints.find(id.value);
  if (found == impl_->joints.end()) return;
  impl_->world.removeConstraint(found->second.constraint.get());
  impl_->joints.erase(found);
}

bool PhysicsWorld::Exists(JointId id) const { return impl_->joints.contains(id.value); }

// Must run while the body still exists, since its constraints refer to it.
void PhysicsWorld::Impl::RemoveJointsOf(BodyId body) {
  for (auto it = joints.begin(); it != joints.end();) {
    if (it->second.a != body && it->second.b != body) {
      ++it;
      continue;
    }
    world.removeConstraint(it->second.constraint.get());
    // erase returns the next entry; stepping on from the erased one would be invalid.
    it = joints.erase(it);
  }
}

void PhysicsWorld::Impl::RemoveAllJoints() {
  for (auto& [id, joint] : joints) world.removeConstraint(joint.constraint.get());
  joints.clear();
}

}  // namespace brimhold
