#pragma once
// Remote configuration from a local JSON file: the override in the data folder when there is
// one, else the shipped defaults in assets/. A fetch reads the file on the service thread after
// a simulated latency; activate makes the fetched values the ones the game reads. Each value is
// kept as text (an object or a number in the file is kept as its JSON text) and read typed.
//
//   { "devices_modules": { "Mediatek MT6761": "true", "Mediatek MT6762": "false" } }

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/enum_names.h"

namespace sc {

class ServiceThread;

enum class LastFetchStatus { Success, Failure, Pending };
SC_ENUM_NAMES(LastFetchStatus, Success, Failure, Pending)
enum class FetchFailureReason { Invalid, Throttled, Error };
SC_ENUM_NAMES(FetchFailureReason, Invalid, Throttled, Error)

/// One remote value, read as the type the caller wants.
struct ConfigValue {
    std::string text;  ///< the value as text; empty when the key is missing

    bool AsBool() const;    ///< "true"/"1" (any case) true, anything else false
    int64_t AsLong() const;   ///< 0 when the text is not a whole number
    double AsDouble() const;  ///< 0 when the text is not a number
};

class RemoteConfig {
public:
    struct Settings {
        std::string defaultsAsset = "config/remote_config.json";  ///< under assets/
        std::filesystem::path overrideFile;  ///< in the data folder; used when it exists
        double fetchSeconds = 0.5;  ///< service time a fetch takes
        bool fetchNeverAnswers = false;  ///< a fetch whose answer is lost (tests)
    };

    struct FetchInfo {
        LastFetchStatus status = LastFetchStatus::Pending;
        FetchFailureReason failureReason = FetchFailureReason::Invalid;
        double fetchTime = 0;        ///< service time of the last successful fetch
        double throttledEndTime = 0;  ///< service time until which fetches are refused
    };

    RemoteConfig(ServiceThread& thread, Settings settings);

    /// Fetches the values, older than cacheSeconds, anew; done(success) on the service thread.
    void FetchAsync(double cacheSeconds, std::function<void(bool success)> done);
    /// Makes the last fetched values the active ones; done(changed) on the service thread.
    void ActivateAsync(std::function<void(bool changed)> done);
    /// The active values.
    std::map<std::string, ConfigValue> AllValues() const;
    /// The active value of key; empty text when missing.
    ConfigValue GetValue(const std::string& key) const;
    FetchInfo info() const;

private:
    void Fetch();  // on the service thread

    ServiceThread& thread_;
    Settings settings_;
    mutable std::mutex mutex_;
    std::optional<std::map<std::string, ConfigValue>> fetched_;
    std::map<std::string, ConfigValue> active_;
    FetchInfo info_;
};

}  // namespace sc
