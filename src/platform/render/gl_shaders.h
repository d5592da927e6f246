#pragma once
// The GLSL sources of the renderer's programs (OpenGL 3.3 core).

#include <string>
#include <vector>

namespace sc::shaders {

/// Lit surfaces, built with what a draw needs defined: INSTANCED (unit shapes placed by a
/// per-instance matrix; else static batches, already in world space), TEXTURED, FOG, SHADOWS
/// (one filtered lookup of the sun's map) and SOFT_SHADOWS (four).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
/// Depth only, for the sun's shadow map; with or without INSTANCED.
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

/// "#version 330 core" and a "#define NAME" line for each of `defines`, to go before the
/// surface and shadow sources (which have no version line of their own).
std::string Header(const std::vector<const char*>& defines);

}  // namespace sc::shaders
