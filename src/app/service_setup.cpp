#include "app/service_setup.h"

#include "menus/daily_reward_panel.h"
#include "platform/ads/ad_network.h"
#include "platform/analytics/analytics_services.h"
#include "platform/device/device.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/service_thread.h"
#include "telemetry/device_tier.h"

namespace sc {
namespace {

// Seconds a headless run's full-screen advert stays before the "player" closes it.
constexpr double kHeadlessAdSeconds = 6;

}  // namespace

void InstallServices(const CommandLine& options) {
    Device::SetMemoryOverride(options.deviceMemoryMb);
    Device::SetNetworkReachable(options.offline ? std::optional<bool>(false) : std::nullopt);
    DailyReward::dateOverride.reset();
    CalendarDate date;
    if (options.date && CalendarDate::Parse(*options.date, date)) {
        DailyReward::dateOverride = date;
    } else if (options.date) {
        Log::Warning("--date {0} is not a date YYYY-MM-DD of 2000 to 2099: using today",
                     *options.date);
    }
    // The tier is known before anything is created, so the first start's unlocks and the
    // managers' choices all see the same tier.
    const std::optional<DeviceTier> named =
        options.deviceTier ? ParseEnum<DeviceTier>(*options.deviceTier) : std::nullopt;
    RecordDeviceTier(named.value_or(TierForMemory(Device::systemMemorySize())));

    ServiceClock::SetLockstep(options.headless);
    AdNetwork::Settings ads = AdNetwork::Named(options.ads).value_or(AdNetwork::Settings{});
    ads.seed = options.seed + 1;
    if (options.headless) ads.closeAfterSeconds = kHeadlessAdSeconds;
    AdNetwork::Install(std::make_unique<AdNetwork>(ads));
    AnalyticsServices::Install(std::make_unique<AnalyticsServices>(AnalyticsServices::Defaults()));
    CrashReporter::Install(DataFolder::File("crash_report.txt"));
}

void UninstallServices() {
    AdNetwork::Uninstall();
    AnalyticsServices::Uninstall();
}

}  // namespace sc
