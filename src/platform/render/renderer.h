#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/render_quality.h"
#include "platform/render/surface_look.h"

namespace brimhold {

// A mesh the renderer holds on the GPU.
struct MeshHandle {
  int id = -1;
  bool Valid() const { return id >= 0; }
};

// One placed copy of a mesh: scaled, then turned, then moved; the colour tints the look.
struct MeshInstance {
  Vec3 position;
  Quat rotation = Quat::Identity();
  Vec3 scale = Vec3::One();
  Color color{1, 1, 1, 1};
};

// The light of a scene: one sun, ambient, fog that closes at the draw distance, a sky.
struct SceneLighting {
  Vec3 sunDirection = Vec3{-0.4f, -0.8f, 0.45f};  // the way the light travels
  Color sunColor{0.72f, 0.68f, 0.6f, 1};
  Color ambient{0.36f, 0.38f, 0.43f, 1};
  Color fogColor{0.70f, 0.76f, 0.84f, 1};
  Color skyTop{0.33f, 0.52f, 0.80f, 1};
  float fogStartFraction = 0.35f;  // of the draw distance
};

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
};

// Draws the frame: the static scenery (merged per look at load), then every instance
// queued since the last frame, grouped by mesh and look and drawn instanced, in the sun's
// light and shadow. Needs the window's context current on the calling thread.
class Renderer {
public:
  // Null, with the reason, when the context lacks what the renderer needs.
  static std::unique_ptr<Renderer> Create(bool es, RenderQuality quality, std::string* error);
  virtual ~Renderer() = default;

  virtual MeshHandle AddMesh(const MeshData& mesh) = 0;
  // Scenery that stays until cleared; the meshes of one look should come merged.
  virtual void AddStatic(const MeshData& merged, SurfaceLook look) = 0;
  virtual void ClearStatic() = 0;

  virtual void Draw(MeshHandle mesh, SurfaceLook look, const MeshInstance& instance) = 0;
  virtual void RenderFrame(const Camera& camera, const SceneLighting& lighting, int width, int height) = 0;

  // Waits until the GPU has finished the frames submitted so far.
  virtual void Finish() = 0;

  virtual const RenderQuality& Quality() const = 0;
  virtual const FrameStats& LastFrame() const = 0;
  // The GL errors raised since the last call, as text; empty when none.
  virtual std::string TakeErrors() = 0;
};

}  // namespace brimhold
