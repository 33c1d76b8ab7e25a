/*
 * Holds the GLSL for lit surfaces, for a pass that writes depth alone and for the sky. The lit
 * vertex stage places each instance and hands its world position, normal, tint and shadow-map
 * coordinates to the fragment stage, which adds sun and ambient light to the look's texture and
 * blends the result into the fog. The sky pair needs no vertex attributes and colours each pixel
 * by its view direction.
 */
#include "platform/render/shaders.h"

namespace brimhold::shaders {

// Instances are placed by position, quaternion and scale, so no matrix per instance.
const char* const LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iPosition;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec4 iScale;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vLight;
vec3 Turn(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 world = Turn(iRotation, aPosition * iScale.xyz) + iPosition.xyz;
  vWorld = world;
  vNormal = Turn(iRotation, aNormal / iScale.xyz);
  vColor = iColor;
  vLight = (uLightViewProjection * vec4(world, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Texture coordinates are the world position along the two axes across the normal's largest one,
// so meshes need no UVs; the factor 0.5 makes one texture span 2 units. The shadow lookup moves
// the depth 0.002 towards the light so that a surface does not shade itself, and points outside
// the shadow map stay lit.
const char* const LitFragment = R"(
uniform mediump sampler2DArray uLooks;
uniform mediump sampler2DShadow uShadow;
uniform float uLayer;
uniform int uShadowOn;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uCameraPosition;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vLight;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 an = abs(n);
  vec2 uv = an.y >= max(an.x, an.z) ? vWorld.xz : (an.x >= an.z ? vWorld.zy : vWorld.xy);
  vec3 albedo = texture(uLooks, vec3(uv * 0.5, uLayer)).rgb * vColor.rgb;
  float sun = max(dot(n, -uSunDirection), 0.0);
  if (uShadowOn == 1 && sun > 0.0 && all(greaterThan(vLight, vec3(0.0))) && all(lessThan(vLight, vec3(1.0))))
    sun *= texture(uShadow, vec3(vLight.xy, vLight.z - 0.002));
  vec3 color = albedo * (uAmbient + uSunColor * sun);
  float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  oColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

const char* const DepthFragment = R"(
void main() {}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
// screen; z equal to w puts it on the far plane.
const char* const SkyVertex = R"(
out vec2 vScreen;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vScreen = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SkyFragment = R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uHorizon;
uniform vec3 uTop;
uniform vec3 uSunDirection;
in vec2 vScreen;
out vec4 oColor;
void main() {
  vec3 ray = normalize(uForward + vScreen.x * uRight + vScreen.y * uUp);
  vec3 color = mix(uHorizon, uTop, pow(max(ray.y, 0.0), 0.6));
  color += vec3(1.0, 0.9, 0.7) * pow(max(dot(ray, -uSunDirection), 0.0), 200.0);
  oColor = vec4(color, 1.0);
}
)";

}  // namespace brimhold::shaders
