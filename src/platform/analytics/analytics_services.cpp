/*
 * Owns the single installed set of services and creates the default one when Current finds none. A
 * reference from Current ends with the next Install or Uninstall, so callers should not keep it
 * across either.
 */
#include "platform/analytics/analytics_services.h"

#include "platform/engine/files.h"

namespace sc {
namespace {

std::unique_ptr<AnalyticsServices> g_installed;

}  // namespace

// The thread member is built after both services, so their constructors may only store the
// reference to it, not post work.
AnalyticsServices::AnalyticsServices(Settings settings)
    : analytics(thread, std::move(settings.analytics)),
      remoteConfig(thread, std::move(settings.remoteConfig)) {}

AnalyticsServices::Settings AnalyticsServices::Defaults() {
    Settings settings;
    settings.analytics.eventsFile = DataFolder::File("analytics_events.jsonl");
    settings.remoteConfig.overrideFile = DataFolder::File("remote_config.json");
    return settings;
}

void AnalyticsServices::Install(std::unique_ptr<AnalyticsServices> services) {
    g_installed = std::move(services);
}

AnalyticsServices& AnalyticsServices::Current() {
    if (!g_installed) g_installed = std::make_unique<AnalyticsServices>(Defaults());
    return *g_installed;
}

void AnalyticsServices::Uninstall() { g_installed.reset(); }

}  // namespace sc
