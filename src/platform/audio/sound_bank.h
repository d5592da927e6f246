#pragma once
// Sound banks: the data that maps every event path the game plays ("event:/Gameplay/Coins") to
// the patch that makes its sound, the bus it plays on, how it fades and what its parameters do.
// The index "audio/banks.json" names the buses and the bank files; each bank file holds events.
// Safe to read from several threads once loaded.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/sound_patch.h"

namespace sc {

/// What a named parameter ("Speed") does to its event: its value, clamped to [minimum,
/// maximum], moves the pitch and the level linearly between their two ends.
struct ParameterMapping {
    double minimum = 0;
    double maximum = 1;
    double initial = 0;
    double pitchLow = 1, pitchHigh = 1;    ///< playback rate at minimum and maximum
    double volumeLow = 1, volumeHigh = 1;  ///< level at minimum and maximum
    double seek = 0;  ///< how fast the value follows a new setting, units a second; 0: at once

    double Along(double value) const;  ///< 0 at minimum, 1 at maximum
};

/// One event of a bank.
struct EventDescription {
    std::string path;
    std::string bus = "bus:/SFX";
    SoundPatch patch;
    double fadeOut = 0.3;  ///< seconds of a stop with fade-out
    std::map<std::string, ParameterMapping, std::less<>> parameters;
};

class SoundBank {
public:
    /// Reads one bank file's text (its events, and the buses it may list); bad entries, and
    /// paths another bank already holds, are logged with the file's name and skipped.
    void AddBankText(std::string_view name, const std::string& text);
    /// Reads the index and every bank it names, from the assets folder. False (logged) when the
    /// index itself is missing or broken.
    bool LoadIndex(std::string_view indexPath);

    const EventDescription* Find(std::string_view path) const;
    bool HasBus(std::string_view path) const;
    const std::vector<std::string>& buses() const { return buses_; }
    /// Every event path, sorted.
    std::vector<std::string> EventPaths() const;
    size_t size() const { return events_.size(); }

private:
    void AddBuses(const nlohmann::json& list);

    std::map<std::string, EventDescription, std::less<>> events_;
    std::vector<std::string> buses_;
};

/// "A4" as hertz (440), with sharps ("F#3") and flats ("Bb2"); nothing for anything else.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace sc
