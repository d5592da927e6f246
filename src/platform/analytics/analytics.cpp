#include "platform/analytics/analytics.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/service_thread.h"

namespace sc {
namespace {

// Now, UTC, to the millisecond: "2026-12-24T17:30:01.250Z".
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
    return text;
}

}  // namespace

Analytics::Analytics(ServiceThread& thread, Settings settings)
    : thread_(thread), settings_(std::move(settings)) {}

void Analytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
    if (settings_.checkFailsToStart) throw std::runtime_error("dependency check unavailable");
    thread_.PostAfter(settings_.dependencyCheckSeconds,
                      [status = settings_.dependencyStatus, done = std::move(done)] {
                          if (done) done(status);
                      });
}

void Analytics::SetCollectionEnabled(bool enabled) { collecting_.store(enabled); }

void Analytics::LogEvent(const std::string& name, EventParameters parameters) {
    if (!collecting_.load()) return;
    ++logged_;
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["name"] = name;
    line["parameters"] = nlohmann::ordered_json::object();
    for (auto& [key, value] : parameters) line["parameters"][key] = value;
    thread_.Post([path = settings_.eventsFile, text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"] {
        std::ofstream file(path, std::ios::app | std::ios::binary);
        file << text;
        if (!file) Log::Warning("Analytics: cannot append to {0}", path.string());
    });
}

}  // namespace sc
