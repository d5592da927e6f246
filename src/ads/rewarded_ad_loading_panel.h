#pragma once
// The overlay shown while a rewarded advert loads. Created once at start-up and kept across scene
// loads. Until its artwork exists it only keeps what it would show.

#include "core/base_component.h"

namespace sc {

class RewardedAdLoadingPanel final : public BaseComponent {
public:
    static inline Ref<RewardedAdLoadingPanel> Instance;

    bool iconAndTextShown = false;  ///< sponsor title, icon and loading animation on screen
    int showIconAndTextCalls = 0;   ///< how often ShowIconAndText was called

    void Awake() override;
    /// Shows (true) or hides the loading look; the close button is shown when it is hidden.
    void ShowIconAndText(bool show);
};

}  // namespace sc
