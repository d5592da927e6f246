/*
 * Checks that the Device overrides stand in for what the machine reports until std::nullopt clears
 * them, and that the build stamp keeps its fixed layout.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(Device, OverridesReplaceTheMachineUntilCleared) {
    const int machine = Device::systemMemorySize();
    EXPECT_GT(machine, 0) << "this machine reports its memory";
    // Zero and -1 are ordinary override values here, so only std::nullopt can mean "no override".
    for (const int megabytes : {0, 2000, -1, 65536}) {
        Device::SetMemoryOverride(megabytes);
        EXPECT_EQ(Device::systemMemorySize(), megabytes) << "a negative size is kept: not reported";
    }
    Device::SetMemoryOverride(std::nullopt);
    EXPECT_EQ(Device::systemMemorySize(), machine);

    EXPECT_GE(Device::processorCount(), 1);
    Device::SetProcessorOverride(4);
    EXPECT_EQ(Device::processorCount(), 4);
    Device::SetProcessorOverride(std::nullopt);

    EXPECT_TRUE(Device::networkReachable()) << "the local services are reachable by default";
    Device::SetNetworkReachable(false);
    EXPECT_FALSE(Device::networkReachable());
    Device::SetNetworkReachable(std::nullopt);
    EXPECT_TRUE(Device::networkReachable());
}

TEST(Device, BuildStampIsAShortDateAndTime) {
    const std::string stamp = Device::buildTimestamp();
    // Ten characters of date, three of separator and five of time make 18. ASSERT ends the test on
    // a wrong length, since substr(10, 3) throws on a string shorter than ten.
    ASSERT_EQ(stamp.size(), 18u) << stamp;  // "2026-12-24 - 17:05"
    EXPECT_EQ(stamp.substr(10, 3), " - ");
    EXPECT_EQ(stamp[4], '-');
    EXPECT_EQ(stamp[15], ':');
}

}  // namespace
}  // namespace sc
