#pragma once
// Environment selection: one tile per environment (Desert, Beach, City), each unlocked and
// selectable, locked with a rewarded-advert unlock, or locked and coming soon. Choosing one makes
// it the selected environment and opens its level grid; the screen stays below it on the stack.

#include <string>
#include <vector>

#include "core/game_events.h"
#include "menus/menu_panel.h"
#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "save/gameplay_environment.h"

namespace sc {

class EnvironmentSelector final : public BaseComponent {
public:
    GameplayEnvironment environment_name = GameplayEnvironment::None;
    bool environment_unlocked = false;
    Ref<GameObject> locked_state, UnlockViaAdsGameobject, ComingSoonObject;
    Ref<Text> environment_name_text;
    Ref<Button> environment_selector_btn;
    Ref<Image> environment_image;
    std::string f_mod_sound_name;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void SetEnvironmentDetail(GameplayEnvironment environment);
    void RefreshEnvironmentSelector();
    void Select_Environment();
    void UnlockEnvironmentViaAd();
    void HandleOnUserEarnedRewardEvent(std::string rewardInfo);

    static void Describe(Fields<EnvironmentSelector>& f);
};

class EnvironmentSelectionScreen final : public MenuPanel {
public:
    static inline Ref<EnvironmentSelectionScreen> Instance;

    TemplateRef Environment_Selector_Object;
    Ref<Transform> EnvironmentSelectorTileHolder;
    std::vector<Ref<EnvironmentSelector>> EnvironmentSelectors;
    bool AvailableEnvironmentsLoaded = false;

    void Awake() override;
    void OnDestroy() override;
    void enableThis() override;
    void SetupEnvironmentSelectionScreen();
    /// The tile of that environment's button clicked (headless runs and tests).
    void SelectEnvironment(int environment);
    /// That tile's advert unlock button clicked (headless runs and tests).
    void UnlockEnvironmentViaAd(int environment);

    static void Describe(Fields<EnvironmentSelectionScreen>& f);

private:
    /// The tile of that environment, or null (logged).
    EnvironmentSelector* TileOf(int environment) const;
};

}  // namespace sc
