/*
 * Keeps the object tree and converts between local and world space. Only the local pose is stored;
 * world values are computed by recursion through the parents, and setters given a world value
 * first convert it into the parent's space. A transform without a parent belongs in its scene's
 * roots_, and Siblings picks the right list for both cases.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// Undoing a zero scale has no answer; that component reads as 0.
float SafeRatio(float a, float b) { return b == 0 ? 0 : a / b; }

Vec3 SafeDivide(Vec3 a, Vec3 b) { return {SafeRatio(a.x, b.x), SafeRatio(a.y, b.y), SafeRatio(a.z, b.z)}; }

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (owner_.destroying_ || (parent && parent->owner_.destroying_)) return;
  // IsChildOf starts at the transform itself, so this also refuses parent == this; a loop would
  // make the upward walks endless.
  if (parent && parent->IsChildOf(*this)) {
    LogError("Cannot parent an object under itself or one of its children.", owner_.name);
    return;
  }
  // Read before Detach, while the old parent still defines the world pose.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  Detach();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // Detach must come before this: for a root, Siblings looks in the list of the current scene.
    if (parent->owner_.scene_ != owner_.scene_) owner_.AssignScene(parent->owner_.scene_);
  } else {
    owner_.scene_->roots_.push_back(this);
  }
  // localScale is left alone, so moving from the root to a parent scaled by 2 doubles the world
  // size.
  if (worldPositionStays) SetPositionAndRotation(worldPosition, worldRotation);
  owner_.world_.objects.RefreshActive(owner_);
}

Transform* Transform::root() {
  Transform* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

std::vector<Transform*>& Transform::Siblings() const { return parent_ ? parent_->children_ : owner_.scene_->roots_; }

std::size_t Transform::GetSiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // The limit is taken after the removal: in A, B, C, moving A to index 3 clamps to 2 and gives B,
  // C, A.
  const std::size_t at = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

void Transform::Detach() {
  std::erase(Siblings(), this);
  parent_ = nullptr;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
  // Solves parent * local = world for local; normalizing keeps rounding errors from adding up.
  localRotation = Quat::Normalize(parent_ ? Quat::Inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vec3 Transform::eulerAngles() const { return rotation().EulerAngles(); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
Vec3 Transform::localEulerAngles() const { return localRotation.EulerAngles(); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }

Vec3 Transform::forward() const { return rotation() * Vec3::Forward(); }
Vec3 Transform::right() const { return rotation() * Vec3::Right(); }
Vec3 Transform::up() const { return rotation() * Vec3::Up(); }

// The turn is multiplied on the right; on the left it would be about the parent's axes.
void Transform::Rotate(Vec3 degrees) { localRotation = Quat::Normalize(localRotation * Quat::Euler(degrees)); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotation, then offset: with scale 2, no rotation and offset 5, local x 1 becomes
  // 7.
  const Vec3 inParent = localPosition + localRotation * Vec3::Scale(localScale, local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The outermost parent is undone first; then the steps run backwards, as in (7 - 5) / 2 = 1.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return SafeDivide(Quat::Inverse(localRotation) * (inParent - localPosition), localScale);
}

Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }

}  // namespace brimhold
