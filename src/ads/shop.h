#pragma once
// The shop screen of the menu; its one game operation is the free-coins button, a rewarded
// advert worth 500 coins (the top bar adds them when the reward is paid).

#include "core/base_component.h"

namespace sc {

class Shop final : public BaseComponent {
public:
    static inline Ref<Shop> Instance;

    void Awake() override { Instance = this; }
    void Start() override { disableThis(); }

    void enableThis() { gameObject().SetActive(true); }
    void disableThis() { gameObject().SetActive(false); }
    void EarnFreeCoins();

    static void Describe(Fields<Shop>& f) {
        f.op("enableThis", &Shop::enableThis)
            .op("disableThis", &Shop::disableThis)
            .op("EarnFreeCoins", &Shop::EarnFreeCoins);
    }
};

}  // namespace sc
