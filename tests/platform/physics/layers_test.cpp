/*
 * Checks the table of layer names: lookups both ways, masks, and which slots can be renamed.
 * Unknown names give -1 and add nothing to a mask.
 */
#include "platform/engine/layers.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(LayersTest, BuiltInNamesAndFreeSlots) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::LayerToName(4), "Water");
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");

    EXPECT_TRUE(Layers::SetLayerName(12, "TestCar"));
    EXPECT_EQ(Layers::NameToLayer("TestCar"), 12);
    EXPECT_EQ(Layers::GetMask({"TestCar", "Water", "Unknown"}), (1 << 12) | (1 << 4));
    EXPECT_FALSE(Layers::SetLayerName(13, "TestCar"));  // taken
    EXPECT_FALSE(Layers::SetLayerName(2, "Mine"));      // built in
    // Slots run from 0 to 31, one for each bit of a mask.
    EXPECT_FALSE(Layers::SetLayerName(32, "Out"));
    // An empty name frees the slot, leaving the shared table without the test's entry.
    EXPECT_TRUE(Layers::SetLayerName(12, ""));
    EXPECT_EQ(Layers::NameToLayer("TestCar"), -1);
}

}  // namespace
}  // namespace sc
