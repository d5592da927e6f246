#include "ads/rewarded_ad_loading_panel.h"

#include "core/persistent_instance.h"

namespace sc {

void RewardedAdLoadingPanel::Awake() { ClaimPersistentInstance(Instance, *this); }

void RewardedAdLoadingPanel::ShowIconAndText(bool show) {
    iconAndTextShown = show;
    ++showIconAndTextCalls;
}

}  // namespace sc
