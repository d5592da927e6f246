#pragma once
// The transition a LoadScene performs.

#include "platform/engine/enum_names.h"

namespace sc {

enum class currenscene { none = 0, splash_to_menu = 1, menu_to_gameplay = 2, gameplay_to_menu = 3 };
SC_ENUM_NAMES(currenscene, none, splash_to_menu, menu_to_gameplay, gameplay_to_menu)

/// Build indices of the four scenes.
constexpr int kSplashSceneIndex = 0;
constexpr int kInitializationSceneIndex = 1;
constexpr int kMainMenuSceneIndex = 2;
constexpr int kGameplaySceneIndex = 3;

}  // namespace sc
