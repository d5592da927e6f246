/*
 * Stamps events on the caller's thread and appends them to a file on the service thread.
 * Collection starts switched off, so LogEvent drops events, uncounted, until SetCollectionEnabled
 * turns it on. The flag is read at the call, so events already queued are still written after it
 * is turned off.
 */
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
    // Padded to three digits, so 7 milliseconds become ".007Z" and the stamps keep one width.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
    return text;
}

}  // namespace

Analytics::Analytics(ServiceThread& thread, Settings settings)
    : thread_(thread), settings_(std::move(settings)) {}

void Analytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // Thrown on the caller's thread before anything is queued, so done is not called in this case.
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
    // The line is built and written on the service thread; the frame only stamps and queues it.
    thread_.Post([this, time = UtcNow(), name, parameters = std::move(parameters)] {
        nlohmann::ordered_json line;
        line["time"] = time;
        line["name"] = name;
        line["parameters"] = nlohmann::ordered_json::object();
        // A key given twice keeps its first place in the line but its last value.
        for (const auto& [key, value] : parameters) line["parameters"][key] = value;
        // Opened by the first event and then kept open; a failed open is tried again with the next
        // event.
        if (!file_.is_open()) file_.open(settings_.eventsFile, std::ios::app | std::ios::binary);
        // Without the replace handler, text that is not valid UTF-8 would make dump throw on the
        // service thread.
        file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();  // a crash right after keeps the line
        if (!file_) Log::Warning("Analytics: cannot append to {0}", settings_.eventsFile.string());
    });
}

}  // namespace sc
