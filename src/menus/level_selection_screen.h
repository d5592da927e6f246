#pragma once
// Level selection: the grid of the selected environment's levels. Completed levels show their
// stars, the next one is playable, later ones are locked. A playable tile stores the level to
// load (with an owned car selected) and starts the gameplay scene after the interstitial.

#include <string>
#include <vector>

#include "menus/menu_panel.h"
#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "save/gameplay_environment.h"

namespace sc {

class uiLevels final : public BaseComponent {
public:
    int LevelNumber = 0;
    Ref<Text> levl_no;
    Ref<Image> Stars;
    Ref<Button> level_btn;
    Ref<GameObject> locked_state;
    Ref<Image> level_image;
    std::string f_mod_sound_name;

    void SetLevelDetails(int level_num);
    void InitializeLevelSelector();
    void showStars(int numberOfStars);
    void Start_Level();

    static void Describe(Fields<uiLevels>& f);
};

class LevelSelectionScreen final : public MenuPanel {
public:
    static inline Ref<LevelSelectionScreen> Instance;

    TemplateRef Level_Selector_Object;
    Ref<Transform> LevelSelectionTileHolder;
    std::vector<Ref<uiLevels>> LevelTileItems;
    GameplayEnvironment current_environment_level_being_shown = GameplayEnvironment::None;
    std::vector<Color> tileColours;  ///< the tiles' colour by environment

    void Awake() override;
    void OnDestroy() override;
    void enableThis() override;
    void SetupLevelSelectionScreen(GameplayEnvironment environment_level_to_show);
    /// Presses the tile of that 1-based level (headless runs and tests).
    void StartLevel(int levelNumber);

    static void Describe(Fields<LevelSelectionScreen>& f);
};

}  // namespace sc
