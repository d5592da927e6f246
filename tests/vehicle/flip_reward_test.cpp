// A counted flip shows and sounds: the flip sound, the coin effect where the car turned it, the
// HUD's flip badge; the HUD's flip bar fills while the car turns in the air.

#include <algorithm>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "test_track.h"
#include "vehicle/flip_meter.h"
#include "vehicle/flip_reward_effect.h"

namespace sc::test {
namespace {

// The expected values follow a 40 degree head start: a front flip's progress is (total + 40) /
// 360, kept between 0 and 1. So 140 gives 180 / 360 = 0.5, 320 gives 1, and 500 stays at 1. Back
// flips mirror the sign: -140 also gives 0.5, and 40 gives 0.
TEST(FlipReward, ProgressAndWords) {
    struct Case { float total; bool front; float progress; };
    for (const Case& c : {Case{0, true, 40.0f / 360}, Case{140, true, 0.5f},
                          Case{320, true, 1}, Case{-40, true, 0}, Case{500, true, 1},
                          Case{-140, false, 0.5f}, Case{-320, false, 1}, Case{40, false, 0},
                          Case{-40, false, 80.0f / 360}})
        EXPECT_NEAR(FlipMeter::FlipProgress(c.total, c.front), c.progress, 1e-5f)
            << c.total << (c.front ? " front" : " back");
    EXPECT_EQ(FlipMeter::BadgeWords(true, 1), "FRONT FLIP!");
    EXPECT_EQ(FlipMeter::BadgeWords(false, 1), "BACK FLIP!");
    // The count is added only above one flip; a single flip shows the bare words.
    EXPECT_EQ(FlipMeter::BadgeWords(false, 3), "BACK FLIP! x3");
}

int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

TEST(FlipReward, AFlipInTheAirShowsAndSoundsItsReward) {
    TestTrack track(0);
    FlipMeter* meter = GameObject::Find("HUD")->GetComponent<FlipMeter>();
    // An ASSERT, because the pointers are dereferenced below and a missing one must end the test
    // here.
    ASSERT_TRUE(meter && meter->bar && meter->badge && meter->badgeText);
    // Visibility is checked on the bar's parent, the frame, while the fill amount is read from the
    // bar itself.
    GameObject& barFrame = meter->bar->transform().parent()->gameObject();
    EXPECT_FALSE(barFrame.activeSelf()) << "no flip bar on the ground";
    EXPECT_FALSE(meter->badge->gameObject().activeSelf());

    // From 200 m up the car stays in the air for the whole flip.
    track.Place(Vec3(0, 200, 60));
    track.controls().front_flip(true);
    track.RunFor(0.5);
    EXPECT_TRUE(barFrame.activeSelf()) << "the bar shows in the air";
    EXPECT_GT(meter->bar->fillAmount(), 0.3f) << "half a second into a 1.1 s flip";
    const GameManager& game = *GameManager::Instance;
    ASSERT_TRUE(track.RunUntil([&] { return game.frontFlipsToAdd == 1; }, 2));
    // Released once the flip is counted, so that the lean does not drive a second one and the
    // sound count stays at 1.
    track.controls().front_flip(false);
    track.RunFor(0.1);

    EXPECT_EQ(Count(SoundManager::Instance->playedOneShots, "event:/Gameplay/Flip_Car"), 1);
    const GameObject* effect = GameObject::Find("FlipReward");
    ASSERT_TRUE(effect && effect->GetComponent<FlipRewardEffect>())
        << "the coin effect where the flip was made";
    // The car has moved on for a tenth of a second since the flip, so the effect is only expected
    // near it, within 5 m.
    EXPECT_LT(glm::distance(effect->transform().position(), track.position()), 5);
    EXPECT_TRUE(meter->badge->gameObject().activeSelf());
    EXPECT_EQ(meter->badgeText->text, "FRONT FLIP!");

    track.RunFor(2);
    EXPECT_FALSE(meter->badge->gameObject().activeSelf()) << "the badge goes";
    EXPECT_EQ(GameObject::Find("FlipReward"), nullptr) << "and so does the effect";
}

}  // namespace
}  // namespace sc::test
