#pragma once
// The pictures the menus' tiles show: the game's own renderings of its environments and levels
// (scripts/render-menu-images draws them into the assets folder). A tile without its picture
// keeps its plain colour, and nothing is reported.

#include "platform/ui/image.h"
#include "save/gameplay_environment.h"

namespace sc {

/// "AvailableEnvironmentImages/AvailableEnvironmentImage/<Environment>.png" on the image.
void ShowEnvironmentPicture(Image& image, GameplayEnvironment environment);
/// That picture, or none.
AssetRef<Texture> EnvironmentPicture(GameplayEnvironment environment);
/// "LevelSelectionImages/<Environment>/Level_<n>.png" on the image.
void ShowLevelPicture(Image& image, GameplayEnvironment environment, int levelNumber);

}  // namespace sc
