/*
 * Fills a house advert's layout and runs it frame by frame until the advert is gone. Present
 * copies the promotion's colours and texts in and starts the clock, and PlaceBanner pins a
 * banner's strip. Update then drives the countdown, tells the unit when the reward is due and may
 * call Close. The unit is held weakly, so the view does not keep it alive; once the unit is gone
 * or Close has let go of it, the next Update destroys the view's object.
 */
#include "platform/ads/house_ad_view.h"

#include <cmath>

#include "platform/ads/ad_unit.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/format.h"

namespace sc {
namespace {

// Reference pixels (a 1920 x 1080 layout) of the two banner sizes.
constexpr float kAdaptiveHeight = 120;
constexpr Vec2 kMediumRectangle{600, 500};

// Anchor (and pivot) of each position, from the top-left corner.
Vec2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return {0.5f, 0};
        case AdPosition::Bottom: return {0.5f, 1};
        case AdPosition::TopLeft: return {0, 0};
        case AdPosition::TopRight: return {1, 0};
        case AdPosition::BottomLeft: return {0, 1};
        case AdPosition::BottomRight: return {1, 1};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

}  // namespace

// The unit must not be null, as its format is read at once. Each part is tested before use, so a
// layout may leave out those it does not draw.
void HouseAdView::Present(std::shared_ptr<AdUnit> unit, const PromotionCard& promotion,
                          const AdNetwork::Settings& settings) {
    rewarded_ = unit->format() == AdFormat::Rewarded;
    unit_ = unit;
    openedAt_ = Time::unscaledTime();
    rewardSeconds_ = settings.rewardSeconds;
    closeAfterSeconds_ = settings.closeAfterSeconds;
    if (Image* c = card.get()) c->color = promotion.color;
    if (Image* a = accent.get()) a->color = promotion.accent;
    if (Image* b = actionButton.get()) b->color = promotion.accent;
    if (Text* t = title.get()) t->text = promotion.title;
    if (Text* s = subtitle.get()) s->text = promotion.subtitle;
    if (Text* a = action.get()) a->text = promotion.action;
    if (Text* c = countdown.get()) c->text = rewarded_ ? Format("Reward in {0}", int(std::ceil(rewardSeconds_))) : "";
}

void HouseAdView::PlaceBanner(BannerSize size, AdPosition position) {
    RectTransform* strip = frame.get();
    if (!strip) return;
    const Vec2 anchor = AnchorOf(position);
    // With the pivot equal to the anchor and no offset, the strip's own corner sits on the same
    // corner of the screen: BottomRight puts (1, 1) on (1, 1), so the strip stays inside.
    strip->pivot = anchor;
    strip->anchoredPosition = {0, 0};
    if (size == BannerSize::AnchoredAdaptive) {
        // As wide as the screen, on the edge the position names (Center: the middle band).
        strip->anchorMin = {0, anchor.y};
        strip->anchorMax = {1, anchor.y};
        strip->sizeDelta = {0, kAdaptiveHeight};
    } else {
        strip->anchorMin = anchor;
        strip->anchorMax = anchor;
        strip->sizeDelta = kMediumRectangle;
    }
}

void HouseAdView::Close() {
    if (const std::shared_ptr<AdUnit> unit = unit_.lock()) {
        // Let go first, so that a second Close, even one made from within ClosedByPlayer, finds no
        // unit and does nothing.
        unit_.reset();
        unit->ClosedByPlayer();
    }
}

void HouseAdView::Update() {
    const std::shared_ptr<AdUnit> unit = unit_.lock();
    if (!unit) {
        sc::Destroy(gameObject());
        return;
    }
    const double elapsed = Time::unscaledTime() - openedAt_;
    if (rewarded_ && !rewardPaid_) {
        const double left = rewardSeconds_ - elapsed;
        if (left <= 0) {
            // Set before the call, so the reward is reported once however many frames follow.
            rewardPaid_ = true;
            unit->RewardCompleted();
        }
        // Rounded up, so the number reaches 0 only when the reward is due: with 5 seconds set, 0.2
        // elapsed leaves 4.8 and shows 5, and 4.9 elapsed still shows 1.
        if (Text* c = countdown.get())
            c->text = left <= 0 ? "Reward earned" : Format("Reward in {0}", int(std::ceil(left)));
    }
    // A rewarded advert cannot close itself unpaid. With a reward at 5 seconds and closing at 3,
    // it stays until 5, then pays and closes in the same frame.
    const bool mayClose = !rewarded_ || rewardPaid_;
    if (closeAfterSeconds_ > 0 && unit->format() != AdFormat::Banner && mayClose &&
        elapsed >= closeAfterSeconds_)
        Close();
}

void HouseAdView::Describe(Fields<HouseAdView>& f) {
    f.add("frame", &HouseAdView::frame).add("card", &HouseAdView::card);
    f.add("accent", &HouseAdView::accent).add("actionButton", &HouseAdView::actionButton);
    f.add("title", &HouseAdView::title).add("subtitle", &HouseAdView::subtitle);
    f.add("action", &HouseAdView::action).add("countdown", &HouseAdView::countdown);
    f.op("Close", &HouseAdView::Close);
}

void RegisterAdViewComponents() { ComponentRegistry::Register<HouseAdView>("HouseAdView"); }

}  // namespace sc
