// Fail volumes are never ground for the wheels: whatever part of the car meets one, the fall
// ends in the fail rule.

#include <string>

#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "vehicle/inputs.h"
#include "vehicle/vehicle_layers.h"

namespace sc::test {
namespace {

TEST(FailFloor, EachCarReversingOffTheStartFails) {
    for (int car : {0, 1, 2, 3}) {
        SCOPED_TRACE(car);
        // A new world for each car starts the failure counter afresh, so the 2 expected below
        // means exactly one failure for that car.
        GameplayWorld world;
        // The car is chosen before Play, so that the level starts with it.
        world.record().currentlySelectedCarIndex = car;
        world.Play(GameplayEnvironment::Desert, 1);
        ASSERT_TRUE(world.RunUntilState(GameState::GamePlay, 10));
        Inputs::Instance->reverse_input(true);
        EXPECT_TRUE(world.RunUntilState(GameState::Respawn, 20))
            << "fell off the start wheels first, onto the fail floor, and failed";
        EXPECT_EQ(world.game().fail_counter, 2);
    }
}

// Checks the node, then its children recursively. The rule runs one way: a node tagged "fail" must
// be on the fail layer, but other nodes on that layer are not reported. EXPECT lets one run list
// every misplaced volume.
void ExpectFailVolumesOnTheFailLayer(const Transform& node, const std::string& level) {
    const GameObject& object = node.gameObject();
    if (object.CompareTag("fail")) {
        EXPECT_EQ(object.layer(), kFailLayer) << level << ": " << object.name();
    }
    for (const Transform* child : node.children()) ExpectFailVolumesOnTheFailLayer(*child, level);
}

TEST(FailFloor, EveryLevelKeepsItsFailVolumesOutOfTheWheelsGround) {
    GameplayWorld world;
    for (const char* environment : {"desert", "beach", "city"}) {
        for (int level = 1; level <= 10; ++level) {
            // Level numbers have two digits: 3 gives "level_03" and 10 gives "level_10".
            const std::string path = std::string("levels/") + environment + "/level_" +
                                     (level < 10 ? "0" : "") + std::to_string(level);
            const Template* layout = Template::Load(path);
            ASSERT_TRUE(layout) << path;
            GameObject& copy = Instantiate(*layout);
            ExpectFailVolumesOnTheFailLayer(copy.transform(), path);
            // Each copy is removed at once, so the 30 layouts do not pile up in the one world.
            Engine::Current().DestroyImmediate(copy);
        }
    }
    // The second half of the rule: the layer checked above only helps if its bit is absent from
    // the wheels' ground mask.
    EXPECT_EQ(kWheelGroundLayers & (1 << kFailLayer), 0);
}

}  // namespace
}  // namespace sc::test
