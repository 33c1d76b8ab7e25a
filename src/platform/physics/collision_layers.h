#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace brimhold {

// A set of collision layers, one bit per layer index.
struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return {0}; }
  static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1u << layer} : LayerMask{}; }
  constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
  constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

// Named collision layers of one world (at most 32) and which pairs of layers collide.
// Layer 0 is "Default"; every pair collides until told otherwise.
class CollisionLayers {
public:
  static constexpr int MaxLayers = 32;
  static constexpr int DefaultLayer = 0;

  CollisionLayers();

  // The index of the layer with this name, adding it when new; nullopt when the name is
  // empty or all 32 layers are taken.
  std::optional<int> Add(std::string_view name);
  // The index of a named layer, or nullopt when there is none.
  std::optional<int> IndexOf(std::string_view name) const;
  // The name of a layer index, empty for an index that is not in use.
  std::string_view NameOf(int layer) const;
  bool IsValid(int layer) const;

  // The mask of the named layers; names that are not layers add nothing.
  LayerMask MaskOf(std::initializer_list<std::string_view> names) const;

  void SetCollision(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  // The layers a layer collides with.
  LayerMask CollisionMask(int layer) const;

private:
  std::array<std::string, MaxLayers> names_;
  std::array<LayerMask, MaxLayers> matrix_;
};

}  // namespace brimhold
