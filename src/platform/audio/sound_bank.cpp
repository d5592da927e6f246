/*
 * Turns JSON bank texts into event descriptions that can be looked up by path, and gathers the bus
 * names they may use. An index lists buses and bank files; for each bank, the buses are added
 * first, then every event is read through its layers, note patterns and parameters. Numbers that
 * are missing or of the wrong type fall back to defaults, and those out of range are clamped.
 * Structural mistakes fill a problem text instead, which drops that one event and leaves the rest
 * of the bank usable.
 */
#include "platform/audio/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace sc {
namespace {

using Json = nlohmann::json;

// Limits that keep a hostile bank from asking for minutes of sound or frequencies past hearing.
constexpr double kMaxSeconds = 60;
constexpr size_t kMaxNotes = 4096;

// The fallback is returned as it is, without clamping, so callers must pass one that already fits.
// low must not exceed high, as std::clamp requires.
double Number(const Json& object, const char* key, double fallback, double low, double high) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    const double value = it->get<double>();
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// A number or a pair [start, end]; a lone number is both ends.
void Range(const Json& object, const char* key, double& start, double& end, double low,
           double high) {
    // A missing key leaves both ends at their defaults. The ends are not sorted, so [800, 200]
    // stays a fall from 800 to 200. Wrapping the two values in an object lets Number check each
    // end separately: in [800, "x"] the start becomes 800 and the end keeps its default.
    const auto it = object.find(key);
    if (it == object.end()) return;
    const Json single = it->is_array() && !it->empty() ? (*it)[0] : *it;
    const Json last = it->is_array() && it->size() > 1 ? (*it)[1] : single;
    Json pair = {{"a", single}, {"b", last}};
    start = Number(pair, "a", start, low, high);
    end = Number(pair, "b", start, low, high);
}

std::optional<Wave> WaveNamed(const std::string& name) {
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                      {"triangle", Wave::Triangle},
                                                      {"square", Wave::Square},
                                                      {"saw", Wave::Saw},
                                                      {"noise", Wave::Noise}};
    const auto it = kWaves.find(name);
    return it == kWaves.end() ? std::nullopt : std::optional<Wave>(it->second);
}

// A pattern such as "C4 . E4+G4 - | x": one token a step; "." rests, "-" holds the note before,
// "|" marks a bar and takes no step, "x" sounds the layer's own frequency.
bool ReadPattern(const std::string& text, double step, double gate, PatchLayer& layer,
                 std::string& problem) {
    // With step 0.25 and gate 0.9, "C4 . E4+G4 - | x" puts C4 at 0 for 0.225 s, the chord at 0.5
    // for 0.225 + 0.25 = 0.475 s, and x at 1.0. The gate shortens only a note's first step; each
    // "-" adds a full one.
    std::istringstream tokens(text);
    std::string token;
    double at = 0;
    PatchNote* last = nullptr;
    while (tokens >> token) {
        if (token == "|") continue;
        if (token == "-") {
            // After a rest or at the very start there is no note to hold, so "-" only takes up its
            // step.
            if (last) last->length += step;
        } else if (token == ".") {
            last = nullptr;
        } else {
            PatchNote note{at, step * gate, {}};
            std::istringstream chord(token);
            std::string name;
            while (std::getline(chord, name, '+')) {
                const std::optional<double> hz =
                    name == "x" ? std::optional<double>(layer.frequency) : NoteFrequency(name);
                if (!hz) {
                    problem = "unknown note \"" + name + "\"";
                    return false;
                }
                note.frequencies.push_back(*hz);
            }
            if (layer.notes.size() >= kMaxNotes) {
                problem = "too many notes";
                return false;
            }
            layer.notes.push_back(std::move(note));
            // Points into the vector, which may move its notes when it grows; that is harmless
            // because the pointer is set anew after each push_back.
            last = &layer.notes.back();
        }
        at += step;
    }
    return true;
}

bool ReadLayer(const Json& json, PatchLayer& layer, std::string& problem) {
    if (!json.is_object()) {
        problem = "a layer is not an object";
        return false;
    }
    if (json.contains("wave")) {
        const std::optional<Wave> wave =
            json["wave"].is_string() ? WaveNamed(json["wave"].get<std::string>()) : std::nullopt;
        if (!wave) {
            problem = "unknown wave " + json["wave"].dump();
            return false;
        }
        layer.wave = *wave;
    }
    // Must come before the notes are read, since the "x" token copies layer.frequency.
    Range(json, "freq", layer.frequency, layer.frequencyEnd, 1, 20000);
    Range(json, "lowpass", layer.lowpass, layer.lowpassEnd, 0, 20000);
    layer.start = Number(json, "start", 0, 0, kMaxSeconds);
    layer.length = Number(json, "length", layer.length, 0, kMaxSeconds);
    layer.attack = Number(json, "attack", layer.attack, 0.0005, kMaxSeconds);
    layer.decay = Number(json, "decay", 0, 0, kMaxSeconds);
    layer.sustain = Number(json, "sustain", 1, 0, 1);
    layer.release = Number(json, "release", layer.release, 0, kMaxSeconds);
    layer.gain = Number(json, "gain", 1, 0, 4);
    layer.highpass = Number(json, "highpass", 0, 0, 20000);
    layer.detune = Number(json, "detune", 0, -1200, 1200);
    // Here the pair means rate and depth, not start and end. Both share the limit of 100, so the
    // depth is cut to 0..1 afterwards; a lone 5 gives rate 5 and depth 1.
    Range(json, "tremolo", layer.tremoloRate, layer.tremoloDepth, 0, 100);
    layer.tremoloDepth = std::clamp(layer.tremoloDepth, 0.0, 1.0);
    Range(json, "vibrato", layer.vibratoRate, layer.vibratoDepth, 0, 100);
    if (const auto notes = json.find("notes"); notes != json.end()) {
        if (!notes->is_string()) {
            problem = "notes are not a pattern text";
            return false;
        }
        const double step = Number(json, "step", 0.25, 0.01, 10);
        const double gate = Number(json, "gate", 0.9, 0.05, 1);
        if (!ReadPattern(notes->get<std::string>(), step, gate, layer, problem)) return false;
    }
    return true;
}

bool ReadParameter(const Json& json, ParameterMapping& mapping) {
    if (!json.is_object()) return false;
    Range(json, "range", mapping.minimum, mapping.maximum, -1e6, 1e6);
    // Keeps the range wider than zero, which Along divides by: [5, 2] becomes 5 to 6. It also has
    // to precede the reading of "initial", whose clamp needs ordered limits.
    if (mapping.maximum <= mapping.minimum) mapping.maximum = mapping.minimum + 1;
    mapping.initial = Number(json, "initial", mapping.minimum, mapping.minimum, mapping.maximum);
    Range(json, "pitch", mapping.pitchLow, mapping.pitchHigh, 0.05, 8);
    Range(json, "volume", mapping.volumeLow, mapping.volumeHigh, 0, 4);
    mapping.seek = Number(json, "seek", 0, 0, 1e6);
    return true;
}

// Each return of false sets problem, and the caller goes by that text, not by the result. The
// event may be half filled by then and must be thrown away.
bool ReadEvent(const Json& json, EventDescription& event, std::string& problem) {
    if (!json.is_object()) {
        problem = "not an object";
        return false;
    }
    if (const auto bus = json.find("bus"); bus != json.end() && bus->is_string())
        event.bus = bus->get<std::string>();
    event.fadeOut = Number(json, "fadeout", event.fadeOut, 0, 10);
    event.patch.loop = Number(json, "loop", 0, 0, kMaxSeconds);
    event.patch.volume = Number(json, "volume", 1, 0, 4);
    // Clamped to the range of a 32-bit unsigned before the cast, because converting a double
    // outside the target's range is undefined.
    event.patch.seed = static_cast<unsigned>(Number(json, "seed", 1, 0, 4294967295.0));
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty()) {
        problem = "no layers";
        return false;
    }
    for (const Json& layerJson : *layers) {
        PatchLayer layer;
        if (!ReadLayer(layerJson, layer, problem)) return false;
        event.patch.layers.push_back(std::move(layer));
    }
    // The limits on single values do not bound their sum: a start and a length may each be 60 s,
    // and a pattern can hold many steps. So the finished patch is measured as a whole.
    if (PatchSeconds(event.patch) > kMaxSeconds) {
        problem = "longer than 60 s";
        return false;
    }
    if (const auto parameters = json.find("parameters"); parameters != json.end()) {
        if (!parameters->is_object()) {
            problem = "parameters are not an object";
            return false;
        }
        for (const auto& [name, value] : parameters->items())
            if (!ReadParameter(value, event.parameters[name])) {
                problem = "parameter \"" + name + "\" is not an object";
                return false;
            }
    }
    return true;
}

}  // namespace

// Gives the position in the range as 0 to 1: for 0 to 10, a value of 5 gives 0.5 and 12 gives 1.
double ParameterMapping::Along(double value) const {
    return (std::clamp(value, minimum, maximum) - minimum) / (maximum - minimum);
}

// Accepts a capital letter, an optional # or b, and one octave digit from 0 to 8.
std::optional<double> NoteFrequency(std::string_view name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    // The length test comes first, so a name such as "C#" is refused before the missing digit is
    // read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, about 261.6 Hz. Accidentals may cross
    // the octave: Cb4 gives 59, the same as B3.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Skips entries that are not text, lack the "bus:/" prefix or are already known, so the index and
// several banks can name the same bus.
void SoundBank::AddBuses(const Json& list) {
    if (!list.is_array()) return;
    for (const Json& bus : list)
        if (bus.is_string() && bus.get<std::string>().rfind("bus:/", 0) == 0 &&
            !HasBus(bus.get<std::string>()))
            buses_.push_back(bus.get<std::string>());
}

void SoundBank::AddBankText(std::string_view name, const std::string& text) {
    // Parsing without exceptions turns broken text into a discarded value, which fails the
    // is_object test below.
    const Json bank = Json::parse(text, nullptr, false);
    if (!bank.is_object() || !bank.contains("events") || !bank["events"].is_object()) {
        Log::Error("Audio: bank {0} has no events object; its sounds stay silent", name);
        return;
    }
    // Done before the events, so that they can name buses declared in their own bank.
    AddBuses(bank.value("buses", Json()));
    for (const auto& [path, json] : bank["events"].items()) {
        EventDescription event;
        event.path = path;
        std::string problem;
        if (path.rfind("event:/", 0) != 0) problem = "the path does not begin with event:/";
        else if (events_.count(path)) problem = "another bank has it already";
        else ReadEvent(json, event, problem);
        if (!problem.empty()) {
            Log::Error("Audio: bank {0}: event {1} skipped: {2}", name, path, problem);
            continue;
        }
        // Only logged: the event is still added and keeps the unknown bus name.
        if (!HasBus(event.bus))
            Log::Error("Audio: bank {0}: event {1} names the unknown bus {2}", name, path,
                       event.bus);
        events_.emplace(path, std::move(event));
    }
}

// Returns false only when the index itself is unusable. A missing or broken bank is logged and the
// remaining ones still load, so true does not mean that every bank was read.
bool SoundBank::LoadIndex(std::string_view indexPath) {
    const std::optional<std::string> text = Resources::LoadText(indexPath);
    const Json index = text ? Json::parse(*text, nullptr, false) : Json();
    if (!index.is_object() || !index.value("banks", Json()).is_array()) {
        Log::Error("Audio: bank index {0} is missing or broken; the game plays silently",
                   indexPath);
        return false;
    }
    AddBuses(index.value("buses", Json()));
    for (const Json& bank : index["banks"]) {
        if (!bank.is_string()) continue;
        const std::string path = bank.get<std::string>();
        if (const std::optional<std::string> bankText = Resources::LoadText(path))
            AddBankText(path, *bankText);
        else
            Log::Error("Audio: bank {0} is missing; its sounds stay silent", path);
    }
    return true;
}

const EventDescription* SoundBank::Find(std::string_view path) const {
    const auto it = events_.find(path);
    return it == events_.end() ? nullptr : &it->second;
}

bool SoundBank::HasBus(std::string_view path) const {
    return std::find(buses_.begin(), buses_.end(), path) != buses_.end();
}

std::vector<std::string> SoundBank::EventPaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : events_) paths.push_back(entry.first);
    return paths;
}

}  // namespace sc
