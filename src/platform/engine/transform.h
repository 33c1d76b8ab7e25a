#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class GameObject;

// Place of an object in its hierarchy: parent, ordered children and the local pose.
// World values are computed through the parents when asked.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Transform* parent() const { return parent_; }
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is
  // kept. Parenting under itself or one of its own children is refused with a log line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const;
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;

  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vec3 localPosition = {0, 0, 0};
  Quat localRotation = Quat::Identity();
  Vec3 localScale = {1, 1, 1};

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  // Turns by Euler angles (degrees) about the object's own axes.
  void Rotate(Vec3 degrees);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 InverseTransformDirection(Vec3 world) const;

private:
  friend class ObjectRegistry;
  void Detach();
  std::vector<Transform*>& Siblings() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace brimhold
