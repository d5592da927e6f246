#pragma once
// Registers the render component types that templates may name, and the loaders of the
// material and texture assets.

namespace sc {

/// Registers MeshRenderer, Camera, Light and ParticleSystem, and the Material and Texture
/// loaders; safe to call more than once.
void RegisterRenderComponents();

}  // namespace sc
