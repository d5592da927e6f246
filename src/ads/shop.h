#pragma once
// The shop screen of the menu; its one game operation is the free-coins button, a rewarded
// advert worth 500 coins (the top bar adds them when the reward is paid).

#include "menus/menu_panel.h"

namespace sc {

class Shop final : public MenuPanel {
public:
    static inline Ref<Shop> Instance;

    void Awake() override { Instance = this; }
    void Start() override;

    void EarnFreeCoins();
    /// The close button: back to the screen below when the shop is on top of the back stack.
    void ClosePanel();

    static void Describe(Fields<Shop>& f) {
        f.op("enableThis", &Shop::enableThis)
            .op("disableThis", &Shop::disableThis)
            .op("EarnFreeCoins", &Shop::EarnFreeCoins)
            .op("ClosePanel", &Shop::ClosePanel);
    }
};

}  // namespace sc
