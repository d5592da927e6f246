/*
 * Fills two engine tables in one call: component types under the name strings given here, and
 * asset types with the functions that load them.
 */
#include "platform/render/render_components.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/resources.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace sc {

void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    // Material supplies its own Parse, while textures go through the free function DecodeTexture.
    Resources::RegisterLoader<Material>(&Material::Parse);
    Resources::RegisterLoader<Texture>(&DecodeTexture);
}

}  // namespace sc
