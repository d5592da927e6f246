#pragma once
// The names the ad network's calls share.

#include "platform/engine/enum_names.h"

namespace sc {

/// Where a banner sits on the screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4,
                        BottomRight = 5, Center = 6 };
SC_ENUM_NAMES(AdPosition, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center)

/// A banner's size: anchored adaptive (the screen's full width) or the medium rectangle.
enum class BannerSize { AnchoredAdaptive, MediumRectangle };
SC_ENUM_NAMES(BannerSize, AnchoredAdaptive, MediumRectangle)

enum class AdFormat { Banner, Interstitial, Rewarded };
SC_ENUM_NAMES(AdFormat, Banner, Interstitial, Rewarded)

}  // namespace sc
