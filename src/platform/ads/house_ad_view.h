#pragma once
// The drawing of one house advert, on the root of its layout (assets/ads/*.json): the promotion
// card's colours and texts, a banner's place on the screen, a rewarded advert's countdown, and
// the close button. It removes its object once its advert is gone. Main thread.

#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sc {

class HouseAdView final : public Component {
public:
    Ref<RectTransform> frame;  ///< the banner strip or the full-screen card
    Ref<Image> card;
    Ref<Image> accent;
    Ref<Image> actionButton;
    Ref<Text> title;
    Ref<Text> subtitle;
    Ref<Text> action;
    Ref<Text> countdown;  ///< rewarded adverts: "Reward in 5"

    /// Shows card for unit; settings say how long a rewarded countdown runs and whether the
    /// advert closes itself.
    void Present(std::shared_ptr<AdUnit> unit, const PromotionCard& card,
                 const AdNetwork::Settings& settings);
    /// Places the banner strip: full width at the top or bottom edge (adaptive), or the medium
    /// rectangle at one of the seven positions.
    void PlaceBanner(BannerSize size, AdPosition position);
    /// The close button: ends a full-screen advert; before a rewarded countdown has run out it
    /// pays nothing.
    void Close();

    void Update() override;

    static void Describe(Fields<HouseAdView>& f);

private:
    std::weak_ptr<AdUnit> unit_;
    bool rewarded_ = false;
    bool rewardPaid_ = false;
    double openedAt_ = 0;       // unscaled seconds
    double rewardSeconds_ = 0;
    double closeAfterSeconds_ = 0;
};

/// Registers HouseAdView for the layouts; safe to call more than once.
void RegisterAdViewComponents();

}  // namespace sc
