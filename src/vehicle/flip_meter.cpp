/*
 * Polls the car and the game manager's flip tallies on each Update instead of listening for
 * events. The bar is worked out afresh from the car's pitch, while a risen tally sets the badge's
 * age to 0. ShowBadge then derives size and opacity from that age and hides the badge when its
 * time is up. The age runs on unscaled time, so slowed game time does not hold the badge up.
 */
#include "vehicle/flip_meter.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/car_controller.h"

namespace sc {
namespace {

constexpr float kPopSeconds = 0.18f;   // the badge shrinks from 1.35 times its size
constexpr float kFadeSeconds = 0.35f;  // and fades out at the end
constexpr float kFlipTurn = 360;       // degrees from the start of one flip to its count

}  // namespace

float FlipMeter::FlipProgress(float total_angle, bool front) {
    // A front flip at 140 degrees gives (140 + 40) / 360 = 0.5, and a back flip at -140 gives the
    // same. At 0 degrees the bar already stands at 40 / 360, about 0.11, either way.
    const float turned = front ? total_angle + 40 : 40 - total_angle;
    return std::clamp(turned / kFlipTurn, 0.0f, 1.0f);
}

std::string FlipMeter::BadgeWords(bool front, int countInJump) {
    const std::string words = front ? "FRONT FLIP!" : "BACK FLIP!";
    return countInJump > 1 ? Format("{0} x{1}", words, countInJump) : words;
}

void FlipMeter::Start() {
    // The laid-out sizes are read before any pop. ShowBadge scales from these copies, so the
    // enlargement never builds up from frame to frame.
    if (const RectTransform* rect = badge ? badge->GetComponent<RectTransform>() : nullptr)
        badgeSize_ = rect->sizeDelta;
    if (badgeText) fontSize_ = badgeText->fontSize;
    ShowBar(false, 0);
    if (badge) badge->gameObject().SetActive(false);
}

void FlipMeter::Update() {
    const GameManager* game = GameManager::Instance.get();
    const CarController* car = CarController::Instance.get();
    const bool playing = game && game->GetGameState() == GameState::GamePlay;
    // Nosing down (a front flip) turns the car about +x.
    const bool front = car && car->rigid && car->rigid->angularVelocity().x >= 0;
    ShowBar(playing && car && car->is_in_air, car ? FlipProgress(car->total_angle, front) : 0);
    if (game) {
        const bool frontFlip = game->frontFlipsToAdd > frontSeen_;
        const bool backFlip = game->backflipsToAdd > backSeen_;
        if ((frontFlip || backFlip) && car) {
            // When both tallies rise between two looks, the front flip gets the badge.
            if (badgeText)
                badgeText->text = BadgeWords(frontFlip, frontFlip ? car->front_flip_count
                                                                  : car->back_flip_count);
            badgeAge_ = 0;
        }
        // Copied even when no badge was started, so a tally that drops is followed silently and
        // the next rise is still noticed.
        frontSeen_ = game->frontFlipsToAdd;
        backSeen_ = game->backflipsToAdd;
    }
    ShowBadge(Time::unscaledDeltaTime());
}

void FlipMeter::ShowBar(bool shown, float fill) {
    if (!bar) return;
    Transform* frame = bar->transform().parent();
    // Switching the parent hides the bar's frame along with its fill; a bar without a parent is
    // switched itself.
    GameObject& shownObject = frame ? frame->gameObject() : bar->gameObject();
    if (shownObject.activeSelf() != shown) shownObject.SetActive(shown);
    bar->SetFillAmount(fill);
}

void FlipMeter::ShowBadge(float dt) {
    if (!badge || badgeAge_ < 0) return;
    if (badgeAge_ >= badgeSeconds) {
        badgeAge_ = -1;
        badge->gameObject().SetActive(false);
        return;
    }
    if (!badge->gameObject().activeSelf()) badge->gameObject().SetActive(true);
    // The factor is 1.35 at age 0, 1.175 at 0.09 s, and stays 1 from 0.18 s on.
    const float pop = 1 + 0.35f * std::max(0.0f, 1 - badgeAge_ / kPopSeconds);
    if (RectTransform* rect = badge->GetComponent<RectTransform>()) rect->sizeDelta = badgeSize_ * pop;
    if (badgeText) badgeText->fontSize = fontSize_ * pop;
    // With badgeSeconds at 1.4 the badge is opaque until 1.05 s and half faded at 1.225 s.
    const float alpha = std::clamp((badgeSeconds - badgeAge_) / kFadeSeconds, 0.0f, 1.0f);
    badge->color.a = alpha;
    if (badgeText) badgeText->color.a = alpha;
    // Advanced last, so a new badge is first drawn at age 0, at its full pop.
    badgeAge_ += dt;
}

}  // namespace sc
