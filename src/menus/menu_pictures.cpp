/*
 * Finds a menu picture by a path built from the environment's name and, for levels, the level
 * number. The three public functions all go through one lookup, which yields an empty reference
 * when the file is absent or does not load.
 */
#include "menus/menu_pictures.h"

#include <string>

#include "platform/engine/files.h"
#include "platform/engine/format.h"
#include "platform/engine/resources.h"

namespace sc {
namespace {

AssetRef<Texture> Picture(const std::string& path) {
    // The test comes before the load, so a picture that was never drawn does not reach the loader
    // at all.
    if (!FileExists(Resources::Root() / path)) return {};
    std::shared_ptr<const Texture> picture = Resources::Load<Texture>(path);
    return picture ? AssetRef<Texture>(path, std::move(picture)) : AssetRef<Texture>();
}

void ShowPicture(Image& image, const std::string& path) {
    AssetRef<Texture> picture = Picture(path);
    // Without a picture the image keeps both its sprite and its colour; the white tint goes only
    // with a real picture.
    if (!picture) return;
    image.sprite = std::move(picture);
    image.color = Color::white;  // the picture as drawn, untinted
}

std::string EnvironmentPicturePath(GameplayEnvironment environment) {
    return Format("AvailableEnvironmentImages/AvailableEnvironmentImage/{0}.png",
                  EnumName(environment));
}

}  // namespace

AssetRef<Texture> EnvironmentPicture(GameplayEnvironment environment) {
    return Picture(EnvironmentPicturePath(environment));
}

void ShowEnvironmentPicture(Image& image, GameplayEnvironment environment) {
    ShowPicture(image, EnvironmentPicturePath(environment));
}

void ShowLevelPicture(Image& image, GameplayEnvironment environment, int levelNumber) {
    ShowPicture(image,
                Format("LevelSelectionImages/{0}/Level_{1}.png", EnumName(environment), levelNumber));
}

}  // namespace sc
