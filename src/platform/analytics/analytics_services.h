#pragma once
// The analytics, crash-report and remote-configuration services as one installed set, with the
// service thread they work and call back on. The runner installs them once (tests install their
// own settings); the game reaches them through Current().

#include <memory>

#include "platform/analytics/analytics.h"
#include "platform/analytics/crash_reporter.h"
#include "platform/analytics/remote_config.h"
#include "platform/engine/service_thread.h"

namespace sc {

class AnalyticsServices {
public:
    struct Settings {
        Analytics::Settings analytics;
        RemoteConfig::Settings remoteConfig;
    };

    explicit AnalyticsServices(Settings settings);

    /// The settings a run uses: files in the data folder, shipped defaults in assets/.
    static Settings Defaults();
    /// Replaces the installed services (the old ones finish their queued writes first).
    static void Install(std::unique_ptr<AnalyticsServices> services);
    /// The installed services; installs the defaults on first use. Main thread.
    static AnalyticsServices& Current();
    /// Drops the installed services (tests, end of a run).
    static void Uninstall();

    Analytics analytics;
    RemoteConfig remoteConfig;
    /// Declared last so that it stops (finishing queued writes) while the services still live.
    ServiceThread thread{"Analytics"};
};

}  // namespace sc
