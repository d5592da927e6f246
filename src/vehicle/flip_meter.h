#pragma once
// The HUD's flip display. While the car is in the air the flip bar fills with the turn made
// toward the next flip; each counted flip shows the flip badge ("FRONT FLIP!", "BACK FLIP!",
// with the count of the jump from the second on), popping in and fading out.

#include <string>

#include "core/base_component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sc {

class FlipMeter final : public BaseComponent {
public:
    Ref<Image> bar;           ///< filled with the turn toward the next flip; its parent is shown
    Ref<Image> badge;         ///< shown for each counted flip
    Ref<Text> badgeText;      ///< the badge's words
    float badgeSeconds = 1.4f;  ///< seconds a badge stays up

    /// Share of a flip turned, 0 to 1, from the car's accumulated pitch (degrees) and the way
    /// it turns: a front flip counts at 320 degrees from -40, a back flip at -320 from 40.
    static float FlipProgress(float total_angle, bool front);
    /// The badge's words for a flip: "FRONT FLIP!" or "BACK FLIP!", "x2" and on for more in
    /// one jump.
    static std::string BadgeWords(bool front, int countInJump);

    void Start() override;
    void Update() override;

    static void Describe(Fields<FlipMeter>& f) {
        f.add("bar", &FlipMeter::bar).add("badge", &FlipMeter::badge);
        f.add("badgeText", &FlipMeter::badgeText).add("badgeSeconds", &FlipMeter::badgeSeconds);
    }

private:
    void ShowBar(bool shown, float fill);
    void ShowBadge(float dt);

    int frontSeen_ = 0;  // the game manager's tallies when last looked at
    int backSeen_ = 0;
    float badgeAge_ = -1;  // seconds since the badge appeared; below 0 while hidden
    Vec2 badgeSize_{0};   // the badge's size and words as laid out, before the pop
    float fontSize_ = 0;
};

}  // namespace sc
