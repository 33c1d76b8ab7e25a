#pragma once

namespace brimhold::shaders {

// GLSL bodies without their version line; the renderer puts the ES or desktop one first.
extern const char* const LitVertex;
extern const char* const LitFragment;
extern const char* const DepthFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;

}  // namespace brimhold::shaders
