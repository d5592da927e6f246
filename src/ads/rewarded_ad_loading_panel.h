#pragma once
// The overlay shown while a full-screen advert is about to come: a sponsor title, a truck icon
// and a loading animation, then, once the wait is over, a close button. Created once at start-up
// and kept across scene loads. Every object field may be missing; only those set are touched.

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"

namespace sc {

class RewardedAdLoadingPanel final : public BaseComponent {
public:
    static inline Ref<RewardedAdLoadingPanel> Instance;

    OnAdShown* OnAdShownEvent = nullptr;
    Ref<GameObject> AdLoadingPanel;    ///< the overlay itself
    Ref<GameObject> AdCloseButton;
    Ref<GameObject> SponsorTitleText;
    Ref<GameObject> TruckIcon;
    Ref<GameObject> LoadingAnimation;
    Ref<Text> LoadingText;             ///< the animation's dots
    bool iconAndTextShown = false;     ///< sponsor title, icon and loading animation on screen

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Shows (true) or hides the loading look; the close button is shown when it is hidden.
    void ShowIconAndText(bool show);
    /// Hides the overlay (its close button).
    void CloseAdPanel();

    static void Describe(Fields<RewardedAdLoadingPanel>& f);

private:
    void HandleAdShown(bool shown);
    Routine OpenCloseAdPanels(bool shown);
};

}  // namespace sc
