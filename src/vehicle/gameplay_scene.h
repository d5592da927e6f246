#pragma once
// The car's parts work only in the gameplay scene; elsewhere (menus, garage previews) they switch
// themselves off.

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace sc {

inline bool InGameplayScene() {
    return Engine::Current().scenes().activeScene().name == "Gameplay";
}

}  // namespace sc
