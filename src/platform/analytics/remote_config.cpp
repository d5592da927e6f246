/*
 * Moves configuration through two stages: a fetch parses a file into fetched_, and an activation
 * moves that into active_, which is what readers see. Both run on the service thread and share
 * their results under mutex_. A caller should activate from the fetch's done callback, since an
 * activation that runs before any values have arrived changes nothing and reports false.
 */
#include "platform/analytics/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/service_thread.h"

namespace sc {
namespace {

// The file's object as key -> text; nothing when the text is not a JSON object.
std::optional<std::map<std::string, ConfigValue>> ParseValues(const std::string& text) {
    // With exceptions switched off, broken JSON gives a discarded value, which is not an object
    // and so takes the same way out as an array or a bare number.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    std::map<std::string, ConfigValue> values;
    // Strings lose their quotes and everything else keeps its JSON form: "x" becomes x, 5 becomes
    // 5, and true becomes text that AsBool accepts.
    for (const auto& [key, value] : root.items())
        values[key].text = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

}  // namespace

bool ConfigValue::AsBool() const {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1";
}

int64_t ConfigValue::AsLong() const {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12" gives 12 while "12.5", " 12" and "+12" give 0, as
    // does a number too large for 64 bits.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

double ConfigValue::AsDouble() const {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

RemoteConfig::RemoteConfig(ServiceThread& thread, Settings settings)
    : thread_(thread), settings_(std::move(settings)) {}

void RemoteConfig::FetchAsync(double /*cacheSeconds: every fetch reads the file anew*/,
                              std::function<void(bool)> done) {
    {
        const std::lock_guard lock(mutex_);
        info_.status = LastFetchStatus::Pending;
    }
    // The status stays Pending in this case, and done is not called.
    if (settings_.fetchNeverAnswers) return;
    thread_.PostAfter(settings_.fetchSeconds, [this, done = std::move(done)] {
        Fetch();
        if (done) done(info().status == LastFetchStatus::Success);
    });
}

void RemoteConfig::Fetch() {
    std::optional<std::string> text;
    // The override replaces the defaults entirely: the two are not merged, and an override that is
    // not a JSON object fails the fetch without trying the defaults.
    if (!settings_.overrideFile.empty() && FileExists(settings_.overrideFile))
        text = ReadAllText(settings_.overrideFile);
    else
        text = Resources::LoadText(settings_.defaultsAsset);
    std::optional<std::map<std::string, ConfigValue>> values;
    if (text) values = ParseValues(*text);
    if (text && !values) Log::Warning("RemoteConfig: the configuration is not a JSON object");
    // Locked only now, so readers do not wait while the file is read and parsed.
    const std::lock_guard lock(mutex_);
    if (values) {
        fetched_ = std::move(values);
        info_.status = LastFetchStatus::Success;
        info_.fetchTime = thread_.now();
    } else {
        // fetched_ and active_ are left alone, so a failed fetch does not cost the game the values
        // it already has.
        info_.status = LastFetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Error;
    }
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    thread_.Post([this, done = std::move(done)] {
        bool changed = false;
        {
            const std::lock_guard lock(mutex_);
            if (fetched_) {
                // True means that fetched values were waiting, even if they equal the active ones.
                // They are moved out, so activating again without a new fetch reports false.
                changed = true;
                active_ = std::move(*fetched_);
                fetched_.reset();
            }
        }
        if (done) done(changed);
    });
}

std::map<std::string, ConfigValue> RemoteConfig::AllValues() const {
    const std::lock_guard lock(mutex_);
    return active_;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    const auto found = active_.find(key);
    return found == active_.end() ? ConfigValue{} : found->second;
}

RemoteConfig::FetchInfo RemoteConfig::info() const {
    const std::lock_guard lock(mutex_);
    return info_;
}

}  // namespace sc
