#pragma once
// The analytics service: a dependency check, then events with string parameters. Events are
// appended as JSON lines to a file in the data folder, one line each:
//   {"time":"2026-12-24T17:30:01.250Z","name":"level_start_Level_Start_3","parameters":{...}}
// The file is written on the service thread, so logging an event never holds a frame.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/enum_names.h"

namespace sc {

class ServiceThread;

/// What the dependency check reports.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
SC_ENUM_NAMES(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid,
              UnavailableMissing, UnavailablePermission, UnavailableUpdaterequired,
              UnavailableUpdating, UnavailableOther)

using EventParameters = std::vector<std::pair<std::string, std::string>>;

class Analytics {
public:
    // The service's standard names.
    static constexpr const char* kEventAppOpen = "app_open";
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterContentType = "content_type";

    struct Settings {
        std::filesystem::path eventsFile;  ///< where the JSON lines go
        double dependencyCheckSeconds = 0.1;  ///< service time the check takes
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        bool checkFailsToStart = false;  ///< starting the check throws (a broken install)
    };

    Analytics(ServiceThread& thread, Settings settings);

    /// Starts the dependency check; `done` is called on the service thread with its status.
    /// Throws std::runtime_error when the check cannot be started.
    void CheckDependencies(std::function<void(DependencyStatus)> done);
    /// Events are written only while collection is on (after a successful check).
    void SetCollectionEnabled(bool enabled);
    /// Queues one event line. Any thread.
    void LogEvent(const std::string& name, EventParameters parameters = {});

    /// Events accepted so far (written or about to be).
    int eventsLogged() const { return logged_.load(); }

private:
    ServiceThread& thread_;
    Settings settings_;
    std::atomic<bool> collecting_{false};
    std::atomic<int> logged_{0};
    std::ofstream file_;  // the events file, used on the service thread only
};

}  // namespace sc
