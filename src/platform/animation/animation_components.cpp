/*
 * Enters Animator in the component registry under its type name and hooks
 * AnimatorController::Parse up as the loader behind Resources.
 */
#include "platform/animation/animation_components.h"

#include "platform/animation/animator.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/resources.h"

namespace sc {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    Resources::RegisterLoader<AnimatorController>(&AnimatorController::Parse);
}

}  // namespace sc
