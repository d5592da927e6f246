#include "app/game_start.h"

#include "app/game_setup.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"
#include "save/hub.h"
#include "save/save_manager.h"

namespace sc {
namespace {

constexpr const char* kGameplayScene = "Gameplay";
constexpr const char* kLongLivedObjects = "core/long_lived";

// Makes the chosen level (and car, when one is named) the one the gameplay scene loads, as the
// level selection and the garage do.
bool ChooseLevel(const LevelChoice& choice, std::optional<int> car) {
    HUB* hub = HUB::Instance();
    if (!hub) {
        Log::Error("stuntcar: --level needs the progress record, and there is no HUB");
        return false;
    }
    GameData& record = hub->database;
    const int count = record.GetLevelCount(choice.environment);
    if (choice.number > count) {
        Log::Error("stuntcar: there is no level {0}:{1}; {0} has {2} levels",
                   choice.environment, choice.number, count);
        return false;
    }
    record.SelectedEnvironment = choice.environment;
    if (car) record.currentlySelectedCarIndex = *car;
    record.SetLevelToLoad(choice.number);
    SaveManager::SaveData("");
    return true;
}

}  // namespace

bool StartGame(GameSetup& setup, const CommandLine& options) {
    // Until the menus lead there, a run with no scene named plays the saved level.
    const std::string scene = options.level || options.scene.empty() ? kGameplayScene : options.scene;
    const std::optional<int> index = setup.SceneIndex(scene);
    if (!index) {
        Log::Error("stuntcar: no scene \"{0}\" in the build list", scene);
        return false;
    }
    if (*index >= kMainMenuScene) {
        const Template* longLived = Template::Load(kLongLivedObjects);
        if (!longLived) return false;
        Instantiate(*longLived);
    }
    if (options.level && !ChooseLevel(*options.level, options.car)) return false;
    return setup.engine().scenes().LoadScene(*index);
}

}  // namespace sc
