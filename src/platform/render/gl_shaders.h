#pragma once
// The GLSL sources of the renderer's programs (OpenGL 3.3 core).

namespace sc::shaders {

/// Lit surfaces. The vertex shader is built with INSTANCED defined (unit shapes placed by a
/// per-instance matrix) or not (static batches, already in world space).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
/// Depth only, for the sun's shadow map; the same two variants.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky above the horizon, drawn before the surfaces: the fog colour at the horizon
/// blending into the zenith colour above (below the horizon the frame is cleared to the fog
/// colour, what the gradient shows there).
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Camera-facing particle quads.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Dear ImGui's triangles (the UI).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

/// "#version 330 core" and, when `instanced`, "#define INSTANCED", before `source`.
const char* Header(bool instanced);

}  // namespace sc::shaders
