#pragma once

#include "platform/render/renderer.h"

namespace brimhold {

// The unit shapes every model is built from, on the GPU once; instances scale them.
struct ShapeMeshes {
  MeshHandle box, cylinder, capsule;

  static ShapeMeshes Upload(Renderer& renderer);
};

// One part of a model: a unit shape, scaled, turned and placed, in one colour.
struct ModelPart {
  MeshHandle mesh;
  MeshInstance instance;
};

}  // namespace brimhold
