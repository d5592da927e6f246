#pragma once
// The crash-report custom keys; a value's name is the key's name.

#include "platform/engine/enum_names.h"

namespace sc {

enum class EventState {
    Admob_Interstitial = 0,
    Admob_Rewarded = 1,
    Admob_Rewarded_Interstitial = 2,
    Admob_Banner_Large = 3,
    Admob_Banner_Small = 4,
    Application_State = 5,
};
SC_ENUM_NAMES(EventState, Admob_Interstitial, Admob_Rewarded, Admob_Rewarded_Interstitial,
              Admob_Banner_Large, Admob_Banner_Small, Application_State)

}  // namespace sc
