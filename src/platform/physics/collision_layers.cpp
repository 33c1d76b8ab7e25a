/*
 * Keeps a table of layer names and, for each layer, a mask of the layers it collides with. An
 * empty name marks a free slot, so validity and lookup both rest on the names, while the collision
 * matrix works on bare indices.
 */
#include "platform/physics/collision_layers.h"

namespace brimhold {

CollisionLayers::CollisionLayers() {
  names_[DefaultLayer] = "Default";
  matrix_.fill(LayerMask::Everything());
}

std::optional<int> CollisionLayers::Add(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (auto existing = IndexOf(name)) return existing;
  // The lowest free slot wins, and an index stays with its name because nothing here removes one.
  for (int i = 0; i < MaxLayers; ++i) {
    if (names_[i].empty()) {
      names_[i] = std::string(name);
      return i;
    }
  }
  return std::nullopt;
}

std::optional<int> CollisionLayers::IndexOf(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < MaxLayers; ++i) {
    if (names_[i] == name) return i;
  }
  return std::nullopt;
}

std::string_view CollisionLayers::NameOf(int layer) const {
  return layer >= 0 && layer < MaxLayers ? std::string_view(names_[layer]) : std::string_view();
}

bool CollisionLayers::IsValid(int layer) const { return !NameOf(layer).empty(); }

LayerMask CollisionLayers::MaskOf(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (std::string_view name : names) {
    if (auto index = IndexOf(name)) mask = mask | LayerMask::Of(*index);
  }
  return mask;
}

// Writes both rows to keep the matrix symmetric: turning off 2 and 5 clears bit 5 in row 2 and bit
// 2 in row 5.
void CollisionLayers::SetCollision(int a, int b, bool collide) {
  if (a < 0 || a >= MaxLayers || b < 0 || b >= MaxLayers) return;
  auto set = [collide](LayerMask& row, int bit) {
    row.bits = collide ? (row.bits | LayerMask::Of(bit).bits) : (row.bits & ~LayerMask::Of(bit).bits);
  };
  set(matrix_[a], b);
  set(matrix_[b], a);
}

bool CollisionLayers::Collides(int a, int b) const {
  // Only a needs a check, as it indexes the array; a b out of range yields an empty mask and so
  // false.
  if (a < 0 || a >= MaxLayers) return false;
  return matrix_[a].Contains(b);
}

LayerMask CollisionLayers::CollisionMask(int layer) const {
  return layer >= 0 && layer < MaxLayers ? matrix_[layer] : LayerMask::None();
}

}  // namespace brimhold
