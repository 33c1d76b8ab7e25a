/*
 * Uploads the box, cylinder and capsule once each, in the order of the ShapeMeshes fields they
 * fill.
 */
#include "visuals/shape_meshes.h"

namespace brimhold {

ShapeMeshes ShapeMeshes::Upload(Renderer& renderer) {
  return {renderer.AddMesh(BuildShape({MeshShape::Box})),
          renderer.AddMesh(BuildShape({MeshShape::Cylinder, Vec3::One(), 8})),
          renderer.AddMesh(BuildShape({MeshShape::Capsule, Vec3::One(), 8}))};
}

}  // namespace brimhold
