#include "menus/menu_pictures.h"

#include <string>

#include "platform/engine/files.h"
#include "platform/engine/format.h"
#include "platform/engine/resources.h"

namespace sc {
namespace {

void ShowPicture(Image& image, const std::string& path) {
    if (!FileExists(Resources::Root() / path)) return;
    std::shared_ptr<const Texture> picture = Resources::Load<Texture>(path);
    if (!picture) return;
    image.sprite = AssetRef<Texture>(path, std::move(picture));
    image.color = Color::white;  // the picture as drawn, untinted
}

}  // namespace

void ShowEnvironmentPicture(Image& image, GameplayEnvironment environment) {
    ShowPicture(image, Format("AvailableEnvironmentImages/AvailableEnvironmentImage/{0}.png",
                              EnumName(environment)));
}

void ShowLevelPicture(Image& image, GameplayEnvironment environment, int levelNumber) {
    ShowPicture(image,
                Format("LevelSelectionImages/{0}/Level_{1}.png", EnumName(environment), levelNumber));
}

}  // namespace sc
