#pragma once
// An intro screen of the menu. Nothing in the game opens it; its skip button shows the menu.

#include "menus/menu_panel.h"

namespace sc {

class IntroGameplay final : public MenuPanel {
public:
    static inline Ref<IntroGameplay> Instance;

    Ref<GameObject> _menu;     ///< shown by the skip button
    Ref<GameObject> _top_bar;

    void Awake() override { Instance = this; }
    void Start() override;
    void SkipButton();

    static void Describe(Fields<IntroGameplay>& f) {
        f.add("_menu", &IntroGameplay::_menu).add("_top_bar", &IntroGameplay::_top_bar);
        f.op("enableThis", &IntroGameplay::enableThis)
            .op("disableThis", &IntroGameplay::disableThis)
            .op("SkipButton", &IntroGameplay::SkipButton);
    }
};

}  // namespace sc
