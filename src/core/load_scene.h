#pragma once
// The initialisation scene's way on: once advertising has started (or was skipped), 4 s later it
// loads the scene its transition names. The event may have come before this listened, so it
// also reads the ad manager's "done" flag; and without any answer it goes on after
// kStartupWaitLimit seconds.

#include "core/base_component.h"
#include "core/current_scene.h"
#include "core/game_events.h"
#include "platform/engine/routine.h"

namespace sc {

class LoadScene final : public BaseComponent {
public:
    /// Real seconds after which the scene moves on even if advertising never reported.
    static constexpr double kStartupWaitLimit = 12;

    currenscene scene = currenscene::none;
    OnAdsInitializationComplete* OnAdsInitializationCompleteEvent = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<LoadScene>& f) {
        f.add("scene", &LoadScene::scene)
            .add("OnAdsInitializationCompleteEvent", &LoadScene::OnAdsInitializationCompleteEvent);
    }

private:
    void HandleAdsInitializationComplete();
    Routine LoadAfterDelay();
    Routine Watchdog();

    bool moving_ = false;
};

}  // namespace sc
