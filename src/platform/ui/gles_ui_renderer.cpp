/*
 * Draws a UI draw list through GL functions fetched by name at run time. Init loads the functions,
 * builds the shader program and creates the buffers and texture; Render may then be called
 * repeatedly, and Shutdown frees the objects. They share one Gl struct, which exists only between
 * a successful Init and Shutdown, so Render does nothing outside that span. Render uploads the
 * font atlas when its generation changes, refills both buffers, and then draws command by command
 * under a scissor.
 */
#include "platform/ui/gles_ui_renderer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log/log.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_fonts.h"

namespace brimhold {
namespace {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLfloat = float;
using GLsizeiptr = std::ptrdiff_t;
using GLchar = char;

// These values are fixed by the OpenGL standard and are declared here so that no GL header is
// needed.
constexpr GLenum GL_TRIANGLES = 0x0004, GL_BLEND = 0x0BE2, GL_SRC_ALPHA = 0x0302, GL_ONE_MINUS_SRC_ALPHA = 0x0303,
                 GL_ONE = 1, GL_CULL_FACE = 0x0B44, GL_DEPTH_TEST = 0x0B71, GL_SCISSOR_TEST = 0x0C11,
                 GL_TEXTURE_2D = 0x0DE1, GL_UNSIGNED_BYTE = 0x1401, GL_UNSIGNED_SHORT = 0x1403, GL_FLOAT = 0x1406,
                 GL_RGBA = 0x1908, GL_LINEAR = 0x2601, GL_TEXTURE_MAG_FILTER = 0x2800, GL_TEXTURE_MIN_FILTER = 0x2801,
                 GL_TEXTURE_WRAP_S = 0x2802, GL_TEXTURE_WRAP_T = 0x2803, GL_CLAMP_TO_EDGE = 0x812F,
                 GL_TEXTURE0 = 0x84C0, GL_ARRAY_BUFFER = 0x8892, GL_ELEMENT_ARRAY_BUFFER = 0x8893,
                 GL_STREAM_DRAW = 0x88E0, GL_FRAGMENT_SHADER = 0x8B30, GL_VERTEX_SHADER = 0x8B31,
                 GL_COMPILE_STATUS = 0x8B81, GL_LINK_STATUS = 0x8B82, GL_FUNC_ADD = 0x8006, GL_VERSION = 0x1F02;

// There is no version line here because Compile puts one in front. Locations 0 to 2 must agree
// with the attribute pointers set in Render.
constexpr const char* VertexShader = R"(
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 fragUv;
out vec4 fragColor;
void main() {
  fragUv = uv;
  fragColor = color;
  gl_Position = projection * vec4(position, 0.0, 1.0);
})";

// ES fragment shaders have no default precision for floats, so the precision line is required
// there.
constexpr const char* FragmentShader = R"(
precision mediump float;
uniform sampler2D atlas;
in vec2 fragUv;
in vec4 fragColor;
layout(location = 0) out vec4 outColor;
void main() { outColor = fragColor * texture(atlas, fragUv); })";

}  // namespace

// The function list below is expanded twice, once into pointer members and once into the code that
// loads them. A new GL function therefore needs only one new entry, with its exact signature.
struct GlesUiRenderer::Gl {
// clang-format off
#define BRIMHOLD_GL_FUNCTIONS(X) \
  X(void, Enable, GLenum) \
  X(void, Disable, GLenum) \
  X(void, BlendEquation, GLenum) \
  X(void, BlendFuncSeparate, GLenum, GLenum, GLenum, GLenum) \
  X(void, Scissor, GLint, GLint, GLsizei, GLsizei) \
  X(void, Viewport, GLint, GLint, GLsizei, GLsizei) \
  X(void, GenTextures, GLsizei, GLuint*) \
  X(void, DeleteTextures, GLsizei, const GLuint*) \
  X(void, BindTexture, GLenum, GLuint) \
  X(void, TexParameteri, GLenum, GLenum, GLint) \
  X(void, ActiveTexture, GLenum) \
  X(void, TexImage2D, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) \
  X(void, GenBuffers, GLsizei, GLuint*) \
  X(void, DeleteBuffers, GLsizei, const GLuint*) \
  X(void, BindBuffer, GLenum, GLuint) \
  X(void, BufferData, GLenum, GLsizeiptr, const void*, GLenum) \
  X(void, GenVertexArrays, GLsizei, GLuint*) \
  X(void, DeleteVertexArrays, GLsizei, const GLuint*) \
  X(void, BindVertexArray, GLuint) \
  X(void, EnableVertexAttribArray, GLuint) \
  X(void, VertexAttribPointer, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) \
  X(GLuint, CreateShader, GLenum) \
  X(void, ShaderSource, GLuint, GLsizei, const GLchar* const*, const GLint*) \
  X(void, CompileShader, GLuint) \
  X(void, GetShaderiv, GLuint, GLenum, GLint*) \
  X(void, GetShaderInfoLog, GLuint, GLsizei, GLsizei*, GLchar*) \
  X(void, DeleteShader, GLuint) \
  X(GLuint, CreateProgram) \
  X(void, AttachShader, GLuint, GLuint) \
  X(void, LinkProgram, GLuint) \
  X(void, GetProgramiv, GLuint, GLenum, GLint*) \
  X(void, DeleteProgram, GLuint) \
  X(void, UseProgram, GLuint) \
  X(GLint, GetUniformLocation, GLuint, const GLchar*) \
  X(void, Uniform1i, GLint, GLint) \
  X(void, UniformMatrix4fv, GLint, GLsizei, GLboolean, const GLfloat*) \
  X(void, DrawElements, GLenum, GLsizei, GLenum, const void*) \
  X(const unsigned char*, GetString, GLenum)
// clang-format on
#define BRIMHOLD_GL_POINTER(ret, name, ...) ret (*name)(__VA_ARGS__) = nullptr;
  BRIMHOLD_GL_FUNCTIONS(BRIMHOLD_GL_POINTER)
#undef BRIMHOLD_GL_POINTER

  GLuint program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;
  // -1 is GL's own value for a uniform that was not found; setting a uniform there is silently
  // ignored.
  GLint projection = -1;
  // The font generation whose pixels the texture holds; -1 marks that nothing has been uploaded
  // yet.
  int atlasGeneration = -1;

  // The name of the first function the loader lacks, or empty.
  std::string Load(GlProcLoader loader) {
// The entry Enable asks the loader for "glEnable" and returns that name if the result is null.
#define BRIMHOLD_GL_LOAD(ret, fn, ...)                   \
  fn = reinterpret_cast<decltype(fn)>(loader("gl" #fn)); \
  if (!fn) return "gl" #fn;
    BRIMHOLD_GL_FUNCTIONS(BRIMHOLD_GL_LOAD)
#undef BRIMHOLD_GL_LOAD
    return {};
  }
#undef BRIMHOLD_GL_FUNCTIONS

  // The same shaders on ES 3 and, where only desktop GL is to be had, on GL 3.3 core.
  const char* VersionLine() {
    // Needs a loaded GetString and a current context. A null version string is treated as desktop
    // GL.
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    const bool es = version && std::string_view(version).find("OpenGL ES") != std::string_view::npos;
    return es ? "#version 300 es\n" : "#version 330 core\n";
  }

  // Returns 0 on failure, with the log in error and the shader already deleted; GL never uses 0 as
  // the name of a real shader.
  GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = CreateShader(kind);
    // GLSL wants the version line before anything else, so it goes in as the first of two strings.
    // The null length array tells GL that both are null-terminated.
    const std::array<const char*, 2> sources{VersionLine(), source};
    ShaderSource(shader, 2, sources.data(), nullptr);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::array<char, 512> log{};
    GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("UI shader failed: ") + log.data();
    DeleteShader(shader);
    return 0;
  }
};

// Defined here because the unique_ptr needs the complete Gl type to destroy it. The destructor
// makes no GL calls; only Shutdown frees the GL objects.
GlesUiRenderer::GlesUiRenderer() = default;
GlesUiRenderer::~GlesUiRenderer() = default;

// Everything is built in a local Gl and moved into gl_ as the last step, so a failed Init never
// leaves a half-built renderer for Render to use.
bool GlesUiRenderer::Init(GlProcLoader loader) {
  auto gl = std::make_unique<Gl>();
  if (!loader) {
    error_ = "No GL function loader";
    return false;
  }
  if (const std::string missing = gl->Load(loader); !missing.empty()) {
    error_ = "GL function missing: " + missing;
    LogError(error_);
    return false;
  }
  const GLuint vs = gl->Compile(GL_VERTEX_SHADER, VertexShader, error_);
  // Skipped when the vertex shader failed, so error_ keeps the first reason.
  const GLuint fs = vs ? gl->Compile(GL_FRAGMENT_SHADER, FragmentShader, error_) : 0;
  if (!vs || !fs) {
    if (vs) gl->DeleteShader(vs);
    LogError(error_);
    return false;
  }
  gl->program = gl->CreateProgram();
  gl->AttachShader(gl->program, vs);
  gl->AttachShader(gl->program, fs);
  gl->LinkProgram(gl->program);
  // GL only marks an attached shader for deletion; it lives on until the program is deleted.
  gl->DeleteShader(vs);
  gl->DeleteShader(fs);
  GLint linked = 0;
  gl->GetProgramiv(gl->program, GL_LINK_STATUS, &linked);
  if (!linked) {
    error_ = "UI shader program failed to link";
    gl->DeleteProgram(gl->program);
    LogError(error_);
    return false;
  }
  gl->projection = gl->GetUniformLocation(gl->program, "projection");
  gl->GenVertexArrays(1, &gl->vao);
  gl->GenBuffers(1, &gl->vbo);
  gl->GenBuffers(1, &gl->ibo);
  gl->GenTextures(1, &gl->texture);
  gl_ = std::move(gl);
  error_.clear();
  return true;
}

void GlesUiRenderer::Render(const UiDrawList& list, UiFonts& fonts, int framebufferWidth, int framebufferHeight) {
  if (!gl_ || list.Indices().empty() || framebufferWidth <= 0 || framebufferHeight <= 0) return;
  Gl& gl = *gl_;
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, gl.texture);
  // The upload goes to the texture bound just above, so that binding must come first.
  if (gl.atlasGeneration != fonts.generation()) {
    const UiFonts::Pixels atlas = fonts.AtlasPixels();
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete and not sample properly.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.rgba);
    gl.atlasGeneration = fonts.generation();
  }
  gl.Enable(GL_BLEND);
  gl.BlendEquation(GL_FUNC_ADD);
  // Colour uses straight alpha, while the alpha channel adds up coverage: 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blending, culling and depth testing are not restored afterwards, so later drawing must set
  // what it needs.
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_DEPTH_TEST);
  gl.Enable(GL_SCISSOR_TEST);
  gl.Viewport(0, 0, framebufferWidth, framebufferHeight);
  const Vec2 screen = list.screen();
  // Framebuffer pixels per screen unit: 1600 pixels for 800 units gives 2. Only the scissor needs
  // this, as it is set in pixels.
  const float sx = screen.x > 0 ? framebufferWidth / screen.x : 1, sy = screen.y > 0 ? framebufferHeight / screen.y : 1;
  // Column by column, as GL expects. It puts y = 0 at the top: on a screen 600 high, y = 0 maps to
  // 1 and y = 600 to -1.
  const std::array<GLfloat, 16> projection{
      2.0f / screen.x, 0, 0, 0, 0, -2.0f / screen.y, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
  gl.UseProgram(gl.program);
  gl.Uniform1i(gl.GetUniformLocation(gl.program, "atlas"), 0);
  gl.UniformMatrix4fv(gl.projection, 1, 0, projection.data());
  gl.BindVertexArray(gl.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes()), list.Vertices().data(),
                GL_STREAM_DRAW);
  // The element buffer binding is stored in the bound vertex array, so this must follow
  // BindVertexArray.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size_bytes()), list.Indices().data(),
                GL_STREAM_DRAW);
  for (GLuint a = 0; a < 3; ++a) gl.EnableVertexAttribArray(a);
  for (const UiDrawCommand& cmd : list.Commands()) {
    // ES 3.0 has no base-vertex draws: the attributes start at the command's first vertex.
    const std::size_t base = cmd.vertexOffset * sizeof(UiVertex);
    // With a buffer bound, GL reads the pointer argument as a byte offset into it, not as an
    // address.
    const auto at = [&](std::size_t field) { return reinterpret_cast<const void*>(base + field); };
    gl.VertexAttribPointer(0, 2, GL_FLOAT, 0, sizeof(UiVertex), at(offsetof(UiVertex, position)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, 0, sizeof(UiVertex), at(offsetof(UiVertex, uv)));
    // The 1 asks for normalising, so colour bytes 0 to 255 reach the shader as 0 to 1.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, 1, sizeof(UiVertex), at(offsetof(UiVertex, color)));
    const UiRect& c = cmd.clip;
    if (c.width <= 0 || c.height <= 0) continue;
    // GL measures the scissor from the bottom, the clip from the top. On a screen 600 high, a clip
    // at y = 100 with height 200 starts 300 units up, which is pixel 600 when sy is 2.
    gl.Scissor(static_cast<GLint>(c.x * sx), static_cast<GLint>((screen.y - c.y - c.height) * sy),
               static_cast<GLsizei>(c.width * sx), static_cast<GLsizei>(c.height * sy));
    // The offset is in bytes, hence the factor of the 16-bit index size.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_SHORT,
                    reinterpret_cast<const void*>(cmd.indexOffset * sizeof(std::uint16_t)));
  }
  // Left on, the last clip would also cut later draws and clears.
  gl.Disable(GL_SCISSOR_TEST);
  gl.BindVertexArray(0);
}

// A second call does nothing, and Init may be called again afterwards.
void GlesUiRenderer::Shutdown() {
  if (!gl_) return;
  Gl& gl = *gl_;
  gl.DeleteTextures(1, &gl.texture);
  gl.DeleteBuffers(1, &gl.vbo);
  gl.DeleteBuffers(1, &gl.ibo);
  gl.DeleteVertexArrays(1, &gl.vao);
  gl.DeleteProgram(gl.program);
  gl_.reset();
}

}  // namespace brimhold
