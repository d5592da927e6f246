/*
 * Runs the analytics manager's start-up in a game world against services set to answer, fail or
 * stay silent, and checks when remote config is reported loaded and whether events go out.
 * RunStartUp() installs the services, runs the world until the flag comes up or time runs out,
 * logs one event and returns the time and the count. Device tier and network state are shared, so
 * a test sets them before the run and resets them after it.
 */
#include "telemetry/fba_manager.h"

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "platform/device/device.h"
#include "telemetry/low_end_devices.h"

namespace sc::test {
namespace {

// The analytics manager's start-up with the services set up as `prepare` says: when
// OnRemoteConfigLoaded came (seconds of real time), and how many events were sent.
struct StartUp {
    // Stays -1 if the flag does not come up in time, which fails the bounds the tests put on it.
    double loadedAt = -1;
    int events = 0;
};

// The default of 8 seconds has to be longer than kRemoteConfigWaitLimit, or the case whose fetch
// never answers would end too early.
StartUp RunStartUp(const std::function<void(AnalyticsServices::Settings&)>& prepare,
                   double seconds = 8) {
    GameplayWorld world;
    AnalyticsServices::Settings settings = AnalyticsServices::Defaults();
    // Both delays are set before prepare runs, so a case can override them.
    settings.analytics.dependencyCheckSeconds = 0.05;
    settings.remoteConfig.fetchSeconds = 0.05;
    prepare(settings);
    AnalyticsServices::Install(std::make_unique<AnalyticsServices>(settings));
    StartUp result;
    world.RunUntil([&] { return FBAManager::Instance->remoteConfigLoaded; }, seconds);
    if (FBAManager::Instance->remoteConfigLoaded) result.loadedAt = Time::unscaledTime();
    // An event sent by hand, with frames after it before the count is read. A manager barred from
    // sending must drop this one too.
    FBAManager::Instance->LogFirebaseEvent("ad_impression", "ad_counter", 0);
    world.RunFor(0.1);
    result.events = AnalyticsServices::Current().analytics.eventsLogged();
    return result;
}

// Trouble with the services may delay the game but not stop it. Failed dependencies mean nothing
// is sent, while a silent fetch costs the wait limit and still sends.
TEST(FBAManager, StartUpRaisesRemoteConfigLoadedOnEveryPath) {
    const struct {
        const char* path;
        std::function<void(AnalyticsServices::Settings&)> prepare;
        double latest;  // seconds
        bool sends;
    } cases[] = {
        {"services answer", [](auto&) {}, 0.5, true},
        {"dependencies unavailable",
         [](auto& s) { s.analytics.dependencyStatus = DependencyStatus::UnavailableMissing; }, 0.5,
         false},
        {"the check cannot start", [](auto& s) { s.analytics.checkFailsToStart = true; }, 0.3,
         false},
        {"the fetch never answers", [](auto& s) { s.remoteConfig.fetchNeverAnswers = true; },
         FBAManager::kRemoteConfigWaitLimit + 0.1, true},
    };
    for (const auto& c : cases) {
        const StartUp run = RunStartUp(c.prepare);
        // The 1e-9 lets a time of 0.2 pass the strict comparison.
        EXPECT_GT(run.loadedAt, 0.2 - 1e-9) << c.path;
        EXPECT_LE(run.loadedAt, c.latest) << c.path;
        EXPECT_EQ(run.events > 0, c.sends) << c.path;
    }
}

// Each round sets just one of the two reasons, so either must be enough alone. The services
// themselves work here, so zero events comes from the device's state.
TEST(FBAManager, ALowTierOrOfflineDeviceSendsNothingAndGoesOnAfterAFifthOfASecond) {
    for (const bool lowTier : {true, false}) {
        RecordDeviceTier(lowTier ? DeviceTier::Low : DeviceTier::High);
        Device::SetNetworkReachable(lowTier ? std::nullopt : std::optional<bool>(false));
        const StartUp run = RunStartUp([](auto&) {});
        RecordDeviceTier(DeviceTier::High);
        Device::SetNetworkReachable(std::nullopt);
        EXPECT_NEAR(run.loadedAt, 0.2, 2 * GameplayWorld::kFrame) << (lowTier ? "Low" : "offline");
        EXPECT_EQ(run.events, 0) << "not even LogFirebaseEvent";
    }
}

// Only the string "true" counts: the bare true of Chip D and the 7 of Chip C are passed over.
TEST(FBAManager, RemoteDevicesMarkedTrueJoinTheFilterAndBadValuesAreSkipped) {
    const struct {
        const char* file;
        std::vector<std::string> added;
    } cases[] = {
        {R"({"devices_modules": {"Chip A": "true", "Chip B": "false", "Chip C": 7, "Chip D": true}})",
         {"Chip A"}},
        {R"({"devices_modules": "[1, 2]"})", {}},
        {R"({"devices_modules": "not json"})", {}},
        {R"({"other": 1})", {}},
        {"", {}},
        {"{ broken", {}},
    };
    for (const auto& c : cases) {
        LowEndDevices& devices = LowEndDevices::Shared();
        const std::vector<std::string> before = devices.DevicesList;
        const StartUp run = RunStartUp([&](AnalyticsServices::Settings& s) {
            // The temporary stream closes at the end of the statement, so the text is written
            // before the services are installed.
            std::ofstream(s.remoteConfig.overrideFile) << c.file;
        });
        EXPECT_GT(run.loadedAt, 0) << c.file;
        // New chips are expected at the end of the shared list, so the part past the old size is
        // what this run added.
        std::vector<std::string> added(devices.DevicesList.begin() + before.size(),
                                       devices.DevicesList.end());
        EXPECT_EQ(added, c.added) << c.file;
        devices.DevicesList = before;
    }
}

}  // namespace
}  // namespace sc::test
