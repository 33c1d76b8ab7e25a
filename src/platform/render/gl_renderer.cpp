/*
 * Renders frames with OpenGL in up to three steps: a shadow map seen from the sun, the lit scene,
 * then the sky. Draw only queues an instance; RenderFrame culls and sorts the queue, uploads the
 * instance data to one buffer and issues one instanced call per mesh and look. Static geometry
 * takes the same path with an identity instance kept at index 0. The queue is used up by each
 * frame, so moving objects must be queued again. A current GL context is needed from creation to
 * destruction.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/render/shaders.h"

namespace brimhold {
namespace {

// The layers of an array texture share one size, so this holds for every look.
constexpr int kLookTextureSize = 64;
// Depth of the light's view box. The light stands half of it, 150, before the centre of the
// shadowed area, which leaves 150 behind the centre.
constexpr float kShadowDepth = 300;

// Copied to the GPU as it stands: four groups of four floats, 16 bytes each and 64 in all.
// PointInstances computes its offsets from this order and size, so change both together.
struct InstanceData {
  float position[4];
  float rotation[4];
  float scale[4];
  float color[4];
};

InstanceData Pack(const MeshInstance& m) {
  return {{m.position.x, m.position.y, m.position.z, 0},
          {m.rotation.x, m.rotation.y, m.rotation.z, m.rotation.w},
          {m.scale.x, m.scale.y, m.scale.z, 0},
          {m.color.r, m.color.g, m.color.b, m.color.a}};
}

glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }

// World to a view whose axes are the rotation's right, up and forward.
glm::mat4 ViewMatrix(Vec3 position, Quat rotation) {
  const Vec3 axes[3] = {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()};
  glm::mat4 view(1);
  // glm indexes as [column][row], so each axis fills one row and a view coordinate is the dot
  // product of the point with that axis. The last column moves the camera's position to the
  // origin.
  for (int row = 0; row < 3; ++row) {
    view[0][row] = axes[row].x;
    view[1][row] = axes[row].y;
    view[2][row] = axes[row].z;
    view[3][row] = -Vec3::Dot(axes[row], position);
  }
  return view;
}

// Perspective for a view looking along +z.
glm::mat4 Perspective(const Camera& camera, float aspect) {
  // Cotangent of half the vertical angle: 60 degrees gives about 1.73.
  const float f = 1 / std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180);
  const float n = camera.nearPlane, r = camera.farPlane;
  glm::mat4 p(0);
  p[0][0] = f / aspect;
  p[1][1] = f;
  // Together with p[3][2] this sends z = n to -1 and z = r to 1 after the division by w.
  p[2][2] = (r + n) / (r - n);
  // Makes w the positive view z, since points in front have z above 0. The usual OpenGL matrix
  // looks along -z and has -1 here.
  p[2][3] = 1;
  p[3][2] = -2 * r * n / (r - n);
  return p;
}

// Maps x and y from -halfExtent..halfExtent to -1..1, and z from 0..depth to -1..1. With a depth
// of 300, z 150 becomes 0.
glm::mat4 Orthographic(float halfExtent, float depth) {
  glm::mat4 p(1);
  p[0][0] = 1 / halfExtent;
  p[1][1] = 1 / halfExtent;
  p[2][2] = 2 / depth;
  p[3][2] = -1;
  return p;
}

// Returns 0 on failure and appends the compiler's message to error, which must not be null.
// Appending lets several shaders report into one string.
GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error += log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The header is put in front of both sources because #version has to come first. Both stages are
// compiled before the check, so errors in both are reported at once.
GLuint Link(const std::string& header, const char* vertex, const char* fragment, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
  if (!vs || !fs) return 0;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    *error += log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Plain GL names without a destructor: copies refer to the same buffers, and the renderer deletes
// them explicitly. Vertices are not indexed, so three make a triangle.
struct GpuMesh {
  GLuint vao = 0, vbo = 0;
  int vertexCount = 0;
};

struct QueuedDraw {
  int mesh;
  SurfaceLook look;
  InstanceData data;
};

class GlRenderer final : public Renderer {
public:
  GlRenderer(RenderQuality quality) : quality_(quality) {}
  ~GlRenderer() override;

  bool Init(bool es, std::string* error);

  MeshHandle AddMesh(const MeshData& mesh) override;
  void AddStatic(const MeshData& merged, SurfaceLook look) override;
  void ClearStatic() override;
  void Draw(MeshHandle mesh, SurfaceLook look, const MeshInstance& instance) override;
  void RenderFrame(const Camera& camera, const SceneLighting& lighting, int width, int height) override;
  void Finish() override { glFinish(); }
  const RenderQuality& Quality() const override { return quality_; }
  const FrameStats& LastFrame() const override { return stats_; }
  std::string TakeErrors() override;

private:
  // A run of neighbours in instances_ that share mesh and look, drawn by one call. first counts
  // from the start of the whole array, so it is at least 1, after the static identity.
  struct Group {
    int mesh;
    SurfaceLook look;
    std::size_t first, count;
  };

  GpuMesh Upload(const MeshData& mesh);
  void MakeShadowMap();
  void MakeLookTextures();
  void Cull(const Camera& camera);
  void UploadInstances();
  void DrawGroups(GLuint program, bool shadowPass);
  void DrawSky(const Camera& camera, const SceneLighting& lighting, float aspect);
  void PointInstances(GLuint vao, std::size_t firstInstance);
  glm::mat4 LightViewProjection(const Camera& camera, const SceneLighting& lighting) const;

  RenderQuality quality_;
  GLuint lit_ = 0, depth_ = 0, sky_ = 0, skyVao_ = 0;
  GLuint looks_ = 0, shadowTexture_ = 0, shadowFbo_ = 0, instanceVbo_ = 0;
  int shadowSize_ = 0;
  std::vector<GpuMesh> meshes_;
  std::vector<std::pair<GpuMesh, SurfaceLook>> statics_;
  std::vector<QueuedDraw> queued_;
  std::vector<InstanceData> instances_;  // the static identity first, then the groups
  std::vector<Group> groups_;
  // Reset when RenderFrame starts. LastFrame returns a reference to it, so a caller who wants to
  // keep the numbers has to copy them.
  FrameStats stats_;
};

// GL ignores the name 0 in these deletions, so this also works after Init gave up before creating
// everything.
GlRenderer::~GlRenderer() {
  for (const GpuMesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
  }
  ClearStatic();
  glDeleteProgram(lit_);
  glDeleteProgram(depth_);
  glDeleteProgram(sky_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteTextures(1, &looks_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteBuffers(1, &instanceVbo_);
}

bool GlRenderer::Init(bool es, std::string* error) {
  // The same shader bodies serve both kinds of context. ES needs the precision lines because its
  // fragment shaders have no default precision for floats.
  const std::string header =
      es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  std::string log;
  lit_ = Link(header, shaders::LitVertex, shaders::LitFragment, &log);
  depth_ = Link(header, shaders::LitVertex, shaders::DepthFragment, &log);
  sky_ = Link(header, shaders::SkyVertex, shaders::SkyFragment, &log);
  if (!lit_ || !depth_ || !sky_) {
    if (error) *error = "the shaders did not build: " + log;
    return false;
  }
  // Stays without attributes; a core profile still requires a bound vertex array for the sky's
  // draw call.
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &instanceVbo_);
  MakeLookTextures();
  MakeShadowMap();
  // glUniform1i acts on the program in use, so this comes first. The sampler units stay with the
  // program: RenderFrame must bind the looks to unit 0 and the shadow map to unit 1.
  glUseProgram(lit_);
  glUniform1i(glGetUniformLocation(lit_, "uLooks"), 0);
  glUniform1i(glGetUniformLocation(lit_, "uShadow"), 1);
  return true;
}

// Each look fills the layer numbered by its enum value, so DrawGroups changes look with one
// uniform instead of binding another texture.
void GlRenderer::MakeLookTextures() {
  glGenTextures(1, &looks_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, looks_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kLookTextureSize, kLookTextureSize, SurfaceLookCount, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  for (int look = 0; look < SurfaceLookCount; ++look) {
    // GL reads 64 * 64 * 4 = 16384 bytes per layer from this, so the generator must return at
    // least that many.
    const auto pixels = GenerateSurfaceTexture(static_cast<SurfaceLook>(look), kLookTextureSize);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, look, kLookTextureSize, kLookTextureSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
  }
  // Has to follow the loop, as the smaller levels are computed from the filled layers.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// A 1x1 map when shadows are off, so the sampler always has a texture.
void GlRenderer::MakeShadowMap() {
  shadowSize_ = std::max(quality_.shadowMapSize, 1);
  glGenTextures(1, &shadowTexture_);
  glGenFramebuffers(1, &shadowFbo_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Lookups now return the result of comparing a reference depth with the stored one, not the
  // depth itself, so shaders must use a shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment. Draw and read buffers are switched off to match, since desktop
  // GL may otherwise call the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Records attributes 0 and 1, position and normal, from the mesh's own buffer. The null offset for
// attribute 0 relies on the position being the first member of MeshVertex.
GpuMesh GlRenderer::Upload(const MeshData& mesh) {
  GpuMesh gpu;
  gpu.vertexCount = static_cast<int>(mesh.vertices.size());
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Attributes 2 to 5 carry the four parts of InstanceData and advance once per instance. Their
  // pointers are left to PointInstances, as the place in the instance buffer changes from draw to
  // draw.
  for (GLuint a = 2; a < 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return gpu;
}

// The handle is an index into meshes_. Meshes are never removed one by one, so a handle stays good
// for the renderer's lifetime.
MeshHandle GlRenderer::AddMesh(const MeshData& mesh) {
  meshes_.push_back(Upload(mesh));
  return {static_cast<int>(meshes_.size()) - 1};
}

// The vertices must already be in world space, because they are drawn with the identity instance.
// Static meshes skip the distance test in Cull.
void GlRenderer::AddStatic(const MeshData& merged, SurfaceLook look) {
  if (!merged.vertices.empty()) statics_.push_back({Upload(merged), look});
}

void GlRenderer::ClearStatic() {
  for (auto& [m, look] : statics_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
  }
  statics_.clear();
}

// Copies the instance into the queue and makes no GL call. A handle outside meshes_ is ignored.
void GlRenderer::Draw(MeshHandle mesh, SurfaceLook look, const MeshInstance& instance) {
  if (mesh.id < 0 || mesh.id >= static_cast<int>(meshes_.size())) return;
  queued_.push_back({mesh.id, look, Pack(instance)});
}

std::string GlRenderer::TakeErrors() {
  std::string errors;
  // GL hands out one recorded error per call and clears it, so this loops until none is left. Two
  // errors read like "0x0500 0x0502".
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    if (!errors.empty()) errors += ' ';
    errors += code;
  }
  return errors;
}

// Drops instances beyond the draw distance, then groups the rest by mesh and look.
void GlRenderer::Cull(const Camera& camera) {
  const float reach = quality_.drawDistance;
  std::erase_if(queued_, [&](const QueuedDraw& d) {
    const float* p = d.data.position;
    const float* s = d.data.scale;
    const Vec3 offset = Vec3{p[0], p[1], p[2]} - camera.position;
    // The largest scale widens the reach so that big objects do not vanish while an edge is still
    // near: with a draw distance of 100 and a scale of 20, an instance stays until its centre is
    // 120 away. This suits meshes whose vertices lie within one unit of their origin.
    const float size = std::max({std::abs(s[0]), std::abs(s[1]), std::abs(s[2])});
    return offset.Magnitude() > reach + size;
  });
  // Grouping below only compares neighbours, so equal mesh and look pairs must be adjacent. The
  // stable sort keeps the order of Draw calls within a pair.
  std::stable_sort(queued_.begin(), queued_.end(), [](const QueuedDraw& a, const QueuedDraw& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.look < b.look;
  });
  instances_.clear();
  groups_.clear();
  // Index 0 is reserved for static geometry; DrawGroups passes 0 for it.
  instances_.push_back(Pack(MeshInstance{}));
  for (const QueuedDraw& d : queued_) {
    // A new pair opens a group at the current end of instances_. Two instances of one pair and one
    // of another give first 1, count 2 and then first 3, count 1.
    if (groups_.empty() || groups_.back().mesh != d.mesh || groups_.back().look != d.look)
      groups_.push_back({d.mesh, d.look, instances_.size(), 0});
    instances_.push_back(d.data);
    ++groups_.back().count;
  }
  queued_.clear();
}

// Runs once per frame, after Cull and before either pass, since the shadow and lit passes read the
// same data.
void GlRenderer::UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data(),
               GL_STREAM_DRAW);
}

// Neither ES 3.0 nor core 3.3 can start an instanced draw at a chosen instance, so the start goes
// into the attribute offsets. A group with first 3 begins at byte 192, and its colour, the fourth
// part, at 240.
void GlRenderer::PointInstances(GLuint vao, std::size_t firstInstance) {
  glBindVertexArray(vao);
  // glVertexAttribPointer captures the buffer bound at that moment, so this must precede the loop.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint a = 0; a < 4; ++a)
    glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(firstInstance * sizeof(InstanceData) + a * 16));
}

// The given program must already be in use, since uLayer is set on the current one. The shadow
// pass needs no look and adds no triangles to the statistics, but its draw calls do count.
void GlRenderer::DrawGroups(GLuint program, bool shadowPass) {
  const GLint layer = glGetUniformLocation(program, "uLayer");
  for (const auto& [mesh, look] : statics_) {
    if (!shadowPass) glUniform1f(layer, static_cast<float>(look));
    PointInstances(mesh.vao, 0);
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, 1);
    ++stats_.drawCalls;
    if (!shadowPass) stats_.triangles += mesh.vertexCount / 3;
  }
  for (const Group& g : groups_) {
    const GpuMesh& mesh = meshes_[g.mesh];
    if (!shadowPass) glUniform1f(layer, static_cast<float>(g.look));
    PointInstances(mesh.vao, g.first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(g.count));
    ++stats_.drawCalls;
    // A mesh of 36 vertices drawn 10 times adds 120 triangles.
    if (!shadowPass) stats_.triangles += mesh.vertexCount / 3 * static_cast<int>(g.count);
  }
  glBindVertexArray(0);
}

// The shadow covers the ground in front of the camera, out to a part of the draw distance.
glm::mat4 GlRenderer::LightViewProjection(const Camera& camera, const SceneLighting& lighting) const {
  // A draw distance of 100 gives 30; from 200 on it stays at 60, so the fixed number of shadow
  // texels is not spread ever thinner.
  const float half = std::min(quality_.drawDistance * 0.3f, 60.0f);
  Vec3 forward = camera.rotation * Vec3::Forward();
  // Flattened so that tilting the camera up or down does not lift or sink the covered area.
  forward.y = 0;
  const Vec3 center = camera.position + forward.Normalized() * (half * 0.6f);
  const Vec3 sun = lighting.sunDirection.Normalized();
  // LookRotation needs an up vector that is not parallel to the view, so a nearly vertical sun
  // uses forward instead.
  const Quat look = Quat::LookRotation(sun, std::abs(sun.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  // Backs off against sunDirection, the way the light travels, so the centre lies in the middle of
  // the depth box.
  return Orthographic(half, kShadowDepth) * ViewMatrix(center - sun * (kShadowDepth / 2), look);
}

void GlRenderer::DrawSky(const Camera& camera, const SceneLighting& l, float aspect) {
  // Scales the right and up vectors to half the view's size one unit ahead: at 60 degrees up has
  // length 0.58, and right is that times the aspect.
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180);
  glUseProgram(sky_);
  glUniform3fv(glGetUniformLocation(sky_, "uForward"), 1, glm::value_ptr(ToGlm(camera.rotation * Vec3::Forward())));
  glUniform3fv(glGetUniformLocation(sky_, "uRight"), 1,
               glm::value_ptr(ToGlm(camera.rotation * Vec3::Right() * (tanHalf * aspect))));
  glUniform3fv(glGetUniformLocation(sky_, "uUp"), 1, glm::value_ptr(ToGlm(camera.rotation * Vec3::Up() * tanHalf)));
  // The horizon takes the fog colour, so distant fogged geometry and the sky behind it can meet
  // without an edge.
  glUniform3f(glGetUniformLocation(sky_, "uHorizon"), l.fogColor.r, l.fogColor.g, l.fogColor.b);
  glUniform3f(glGetUniformLocation(sky_, "uTop"), l.skyTop.r, l.skyTop.g, l.skyTop.b);
  glUniform3fv(glGetUniformLocation(sky_, "uSunDirection"), 1, glm::value_ptr(ToGlm(l.sunDirection.Normalized())));
  // Drawn last at the far plane, so only the pixels nothing covers pay for it.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  // Must be restored before the next frame, because glClear leaves the depth buffer alone while
  // depth writes are off.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// The order matters: culling and upload feed both passes, the shadow map must be complete before
// the lit pass samples it, and the sky needs the finished depth buffer.
void GlRenderer::RenderFrame(const Camera& camera, const SceneLighting& l, int width, int height) {
  stats_ = {};
  Cull(camera);
  UploadInstances();
  glEnable(GL_DEPTH_TEST);
  // LEQUAL rather than LESS, so the sky at the far plane passes against the cleared depth of 1.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the view keeps the world's left-handed axes

  const glm::mat4 lightVp = LightViewProjection(camera, l);
  const bool shadows = quality_.shadowMapSize > 0;
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth_);
    glUniformMatrix4fv(glGetUniformLocation(depth_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightVp));
    DrawGroups(depth_, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  glViewport(0, 0, width, height);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;

  Camera view = camera;
  // Nothing is drawn past the draw distance, so depth precision is not spent there. The copy
  // leaves the caller's camera unchanged.
  view.farPlane = std::min(camera.farPlane, quality_.drawDistance);
  const glm::mat4 vp = Perspective(view, aspect) * ViewMatrix(camera.position, camera.rotation);
  glUseProgram(lit_);
  glUniformMatrix4fv(glGetUniformLocation(lit_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniformMatrix4fv(glGetUniformLocation(lit_, "uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightVp));
  glUniform1i(glGetUniformLocation(lit_, "uShadowOn"), shadows ? 1 : 0);
  glUniform3fv(glGetUniformLocation(lit_, "uSunDirection"), 1, glm::value_ptr(ToGlm(l.sunDirection.Normalized())));
  glUniform3f(glGetUniformLocation(lit_, "uSunColor"), l.sunColor.r, l.sunColor.g, l.sunColor.b);
  glUniform3f(glGetUniformLocation(lit_, "uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
  glUniform3f(glGetUniformLocation(lit_, "uFogColor"), l.fogColor.r, l.fogColor.g, l.fogColor.b);
  // Fog is tied to the shortened far plane: 200 with a start fraction of 0.5 gives the range 100
  // to 200.
  glUniform2f(glGetUniformLocation(lit_, "uFog"), view.farPlane * l.fogStartFraction, view.farPlane);
  glUniform3fv(glGetUniformLocation(lit_, "uCameraPosition"), 1, glm::value_ptr(ToGlm(camera.position)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, looks_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  DrawGroups(lit_, false);
  glActiveTexture(GL_TEXTURE0);
  DrawSky(camera, l, aspect);
}

}  // namespace

// Returns null when the shaders do not build, with the reason in error if one was passed. es must
// match the kind of the current context.
std::unique_ptr<Renderer> Renderer::Create(bool es, RenderQuality quality, std::string* error) {
  auto renderer = std::make_unique<GlRenderer>(quality);
  if (!renderer->Init(es, error)) return nullptr;
  return renderer;
}

}  // namespace brimhold
