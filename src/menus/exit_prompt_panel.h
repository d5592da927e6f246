#pragma once
// The prompt shown when the player backs out of the main menu: No returns to the menu, Yes saves
// the progress and the preferences and ends the game the desktop way.

#include <string>

#include "menus/menu_panel.h"
#include "platform/engine/game_object.h"

namespace sc {

class ExitPromptPanel final : public MenuPanel {
public:
    static inline Ref<ExitPromptPanel> Instance;
    Ref<GameObject> AdFrame;
    std::string f_mod_sound_name;

    void Awake() override;
    void OnEnable() override;

    void ExitNo();
    void ExitYes();
    void HandleExitEnable();

    static void Describe(Fields<ExitPromptPanel>& f);
};

}  // namespace sc
