// The check of the parts each hazard needs: every hazard piece of the library has them all, and
// a hazard stripped of a part is named with what it lacks.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "hazard_pieces.h"
#include "hazards/hammer.h"
#include "hazards/hazard_parts.h"
#include "hazards/magnet_controller.h"
#include "platform/animation/animator.h"

namespace sc::test {
namespace {

// Keeps only the texts, in the order found, so that results compare as plain strings. An empty
// list means nothing is missing.
std::vector<std::string> Messages(const GameObject& root) {
    std::vector<std::string> out;
    for (const MissingHazardPart& part : FindMissingHazardParts(root)) out.push_back(part.message);
    return out;
}

TEST(HazardParts, EveryHazardPieceHasThePartsItNeeds) {
    GameplayWorld world;
    for (const char* piece : {"hammer_vertical", "hammer_swing", "hammer_finish", "magnet",
                              "barrel_blast", "spike_roller", "breaking_bridge",
                              "assembling_platform"}) {
        SCOPED_TRACE(piece);
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the missing parts.
        EXPECT_EQ(Messages(Piece(piece, Vec3(0))), std::vector<std::string>{});
    }
}

TEST(HazardParts, AHazardWithoutAPartIsNamedWithWhatItLacks) {
    GameplayWorld world;
    // strip is a plain function pointer, so the lambdas may not capture anything. message is
    // compared as a whole and must match the reported text exactly.
    struct Case {
        const char* piece;
        void (*strip)(GameObject&);
        const char* message;
    };
    // Most cases take a part away, but the hammer_swing one only changes the type: as a Vertical
    // hammer it suddenly needs a trigger transition that its own controller does not have.
    const std::vector<Case> cases = {
        {"hammer_vertical", [](GameObject& o) { Destroy(*o.GetComponent<Animator>()); },
         "a Hammer needs an Animator with a controller"},
        {"hammer_vertical",
         [](GameObject& o) { o.GetComponent<Hammer>()->OnPlayerRespawnedEvent = nullptr; },
         "a Vertical Hammer needs its OnPlayerRespawnedEvent to be rewound"},
        {"hammer_swing",
         [](GameObject& o) { o.GetComponent<Hammer>()->CurrentHammerType = HammerType::Vertical; },
         "a Hammer's animator needs a transition on the trigger \"TriggerVerticalHammer\""},
        {"magnet",
         [](GameObject& o) { o.GetComponentInChildren<MagnetController>()->attachPoint.reset(); },
         "a MagnetController needs its attachPoint"},
        {"spike_roller", [](GameObject& o) { o.SetTag("Untagged"); },
         "a Spikes object needs the tag \"spike\" for the car's rule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case strips a fresh copy, so two cases can use hammer_vertical without the first
        // spoiling the second.
        GameObject& hazard = Piece(c.piece, Vec3(0));
        c.strip(hazard);
        world.engine.Frame(GameplayWorld::kFrame);  // a destroyed part is gone at the frame's end
        const std::vector<std::string> found = Messages(hazard);
        // The expected message only has to be among those found, as one missing part may lead to
        // further complaints.
        EXPECT_NE(std::find(found.begin(), found.end(), c.message), found.end())
            << testing::PrintToString(found);
    }
}

}  // namespace
}  // namespace sc::test
