/*
 * Builds a grid of level tiles for the selected environment and starts the gameplay scene from a
 * tile. Opening the screen rebuilds the grid when the environment has changed and otherwise only
 * refreshes the existing tiles. Each tile derives its lock and stars from the saved record. A
 * start passes through an interstitial request, whose callback stores the level and loads the
 * scene.
 */
#include "menus/level_selection_screen.h"

#include "core/loading_screen.h"
#include "core/panel_actions.h"
#include "menus/garage_panel_screen.h"
#include "menus/menu_pictures.h"
#include "menus/menu_records.h"
#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "save/game_data.h"

namespace sc {
namespace {

constexpr int kGameplayScene = 3;
constexpr int kColumns = 5;

}  // namespace

void uiLevels::SetLevelDetails(int level_num) {
    LevelNumber = level_num;
    InitializeLevelSelector();
}

void uiLevels::InitializeLevelSelector() {
    const GameData* data = Record();
    if (!data) return;
    // Compared with the zero-based index: below it is completed, equal is playable, above is
    // locked. With a value of 2, levels 1 and 2 show stars, level 3 can be played and level 4 is
    // locked.
    const int unlocked = data->GetLatestUnlockedLevel();
    const int index = LevelNumber - 1;
    const bool locked = index > unlocked;
    // Emptied first, because showStars runs only for completed levels and the others would keep
    // whatever fill they had.
    if (Stars) Stars->SetFillAmount(0);
    if (index < unlocked) showStars(data->GetLevelScore(Format("Level_{0}", LevelNumber)));
    if (locked_state) locked_state->SetActive(locked);
    if (level_btn) level_btn->interactable = !locked;
    if (levl_no) levl_no->text = Format("LEVEL {0}", LevelNumber);
}

void uiLevels::showStars(int numberOfStars) {
    if (!Stars) return;
    // A completed level without a score shows an empty strip, never the template's.
    static constexpr float kFill[] = {0.0f, 0.33f, 0.66f, 1.0f};
    // A score outside 0 to 3 also gives an empty strip, which keeps the table lookup in range. Two
    // stars fill 0.66.
    Stars->SetFillAmount(numberOfStars >= 0 && numberOfStars <= 3 ? kFill[numberOfStars] : 0);
}

void uiLevels::Start_Level() {
    // StartLevel calls this method directly, without a button press, so the lock has to be checked
    // here as well.
    if (level_btn && !level_btn->interactable) return;
    LoadingScreen* loading = LoadingScreen::Instance.get();
    if (loading && loading->loading()) return;  // a level already loads
    HideSmallBanner();
    HideLargeBanner();
    // Copied so that the callback need not read the tile, which a grid rebuild may have destroyed
    // by the time the advert ends.
    const int level = LevelNumber;
    Ref<uiLevels> self(this);
    RequestInterstitial([self, level](bool shown) {
        std::string sound;
        if (!shown) {
            HideSmallBanner();
            HideLargeBanner();
        }
        if (UiController* controller = UiController::Instance.get())
            controller->SetUIState(UIState::LevelLoading);
        PlayPanelSound(sound, "Launch_Stage");
        GameData* data = Record();
        if (!data) return;
        // Browsing the garage may have left a locked car selected. This puts an owned one back
        // before the gameplay scene loads.
        SelectOwnedCar(*data);
        data->SetLevelToLoad(level);
        if (LoadingScreen* screen = LoadingScreen::Instance.get()) screen->SceneLoaderFtn(kGameplayScene);
    });
}

void uiLevels::Describe(Fields<uiLevels>& f) {
    f.add("levl_no", &uiLevels::levl_no)
        .add("Stars", &uiLevels::Stars)
        .add("level_btn", &uiLevels::level_btn)
        .add("locked_state", &uiLevels::locked_state)
        .add("level_image", &uiLevels::level_image);
    f.op("Start_Level", &uiLevels::Start_Level);
}

void LevelSelectionScreen::Awake() {
    Instance = this;
    // Registered before it is hidden, so the panel is already known when something asks to open
    // it.
    RegisterPanel(*this);
    gameObject().SetActive(false);
}

void LevelSelectionScreen::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
    MenuPanel::OnDestroy();
}

void LevelSelectionScreen::enableThis() {
    if (UiController* controller = UiController::Instance.get())
        controller->SetUIState(UIState::LevelSelection);
    MenuPanel::enableThis();
    // Runs on every opening, so a level completed since the last visit unlocks the next tile.
    if (const GameData* data = Record()) SetupLevelSelectionScreen(data->SelectedEnvironment);
}

void LevelSelectionScreen::SetupLevelSelectionScreen(GameplayEnvironment environment) {
    // Same environment as last time: the tiles stay and only reread the record, which avoids
    // rebuilding the grid.
    if (environment == current_environment_level_being_shown) {
        for (const auto& tile : LevelTileItems)
            if (tile) tile->InitializeLevelSelector();
        return;
    }
    current_environment_level_being_shown = environment;
    const GameData* data = Record();
    const int count = data ? data->GetLevelCount(environment) : 0;
    if (Transform* holder = LevelSelectionTileHolder.get()) {
        // A copy of the child list, because DestroyImmediate removes children from the holder
        // while the loop runs.
        const std::vector<Transform*> children = holder->children();
        for (Transform* child : children) {
            Log::Info("Destroying item: {0}", child->gameObject().name());
            Engine::Current().DestroyImmediate(child->gameObject());
        }
    }
    // The tiles these references pointed to were just destroyed with the holder's children.
    LevelTileItems.clear();
    const Template* tile = Level_Selector_Object.get();
    if (!tile) {
        Log::Error("Level selection: no tile template");
        return;
    }
    const int colour = static_cast<int>(environment);
    for (int n = 1; n <= count; ++n) {
        GameObject& object = Instantiate(*tile, LevelSelectionTileHolder.get());
        object.SetName(Format("Level_{0}", n));
        // Grid places count from zero while level names and numbers count from one: "Level_7"
        // takes place 6.
        PlaceInGrid(object, n - 1, count, kColumns);
        uiLevels* level = object.GetComponent<uiLevels>();
        if (!level) continue;
        // An environment beyond the end of the colour list leaves the template's own colour.
        if (level->level_image && colour < static_cast<int>(tileColours.size()))
            level->level_image->color = tileColours[colour];
        if (level->level_image) ShowLevelPicture(*level->level_image, environment, n);
        level->SetLevelDetails(n);
        LevelTileItems.emplace_back(level);
    }
}

void LevelSelectionScreen::StartLevel(int levelNumber) {
    for (const auto& tile : LevelTileItems)
        if (tile && tile->LevelNumber == levelNumber) {
            // Takes the same path as a press, so a locked level does nothing here. The warning
            // below is only for a number without a tile.
            tile->Start_Level();
            return;
        }
    Log::Warning("Level selection: no tile for level {0}", levelNumber);
}

void LevelSelectionScreen::Describe(Fields<LevelSelectionScreen>& f) {
    using S = LevelSelectionScreen;
    f.add("Level_Selector_Object", &S::Level_Selector_Object)
        .add("LevelSelectionTileHolder", &S::LevelSelectionTileHolder)
        .add("tileColours", &S::tileColours);
    f.op("StartLevel", &S::StartLevel);
}

}  // namespace sc
