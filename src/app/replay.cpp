/*
 * Converts replays to and from JSON and samples the ghost track between its recorded poses. Load
 * passes a file's text to FromJson, which checks the top-level members through one ReplayReader
 * and then reads the events, the expected outcome and the ghost, giving up with a problem text at
 * the first fault. Save writes what ToJson builds, so the two directions must agree on keys, value
 * ranges and the order of numbers in a pose. ReplayExpect::FromSummary takes its values from a run
 * summary under the same keys.
 */
#include "app/replay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/files.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

using Json = nlohmann::json;

// FromJson hands this text to ParseLevelChoice, so the two must keep to one form.
std::string LevelText(const LevelChoice& level) {
    return Format("{0}:{1}", level.environment, level.number);
}

// Reads the members of a replay, stopping at the first problem it meets.
class ReplayReader {
public:
    explicit ReplayReader(const Json& json) : json_(json) {}

    const std::string& problem() const { return problem_; }

    // A number written with a fraction, such as 3.0, is refused. An unsigned value too large for
    // int64_t turns negative in the conversion, and so falls below the minimum of 0 that the
    // callers here pass.
    std::optional<int64_t> Integer(const char* key, int64_t minimum, int64_t maximum) {
        const Json* value = Member(key);
        if (!value) return std::nullopt;
        if (!value->is_number_integer() || value->get<int64_t>() < minimum ||
            value->get<int64_t>() > maximum) {
            Fail(Format("\"{0}\" must be a whole number from {1} to {2}", key, minimum, maximum));
            return std::nullopt;
        }
        return value->get<int64_t>();
    }
    // Whole numbers are accepted too, and both limits are inclusive.
    std::optional<double> Number(const char* key, double minimum, double maximum) {
        const Json* value = Member(key);
        if (!value) return std::nullopt;
        if (!value->is_number() || !std::isfinite(value->get<double>()) ||
            value->get<double>() < minimum || value->get<double>() > maximum) {
            Fail(Format("\"{0}\" must be a number from {1} to {2}", key, minimum, maximum));
            return std::nullopt;
        }
        return value->get<double>();
    }
    std::optional<std::string> Text(const char* key) {
        const Json* value = Member(key);
        if (!value) return std::nullopt;
        if (!value->is_string()) {
            Fail(Format("\"{0}\" must be a text", key));
            return std::nullopt;
        }
        return value->get<std::string>();
    }
    // Returns null for a missing member and also after any earlier problem. Callers can therefore
    // make a row of reads and look at problem() once at the end.
    const Json* Member(const char* key) {
        if (!problem_.empty()) return nullptr;
        const auto found = json_.find(key);
        if (found == json_.end()) {
            Fail(Format("\"{0}\" is missing", key));
            return nullptr;
        }
        return &*found;
    }
    void Fail(std::string problem) {
        // Only the first problem is kept; later ones are often just its consequences.
        if (problem_.empty()) problem_ = std::move(problem);
    }

private:
    // A reference, so the JSON value must outlive the reader.
    const Json& json_;
    std::string problem_;
};

// Reads one entry of "events". The step may equal `steps`, the upper limit being inclusive. On
// failure the problem text leaves out which event it was; FromJson puts the index in front.
std::optional<ReplayEvent> ReadEvent(const Json& json, int64_t steps, std::string& problem) {
    if (!json.is_object()) {
        problem = "is not an object";
        return std::nullopt;
    }
    ReplayReader reader(json);
    ReplayEvent event;
    const std::optional<int64_t> step = reader.Integer("step", 0, steps);
    if (!step) {
        problem = reader.problem();
        return std::nullopt;
    }
    event.step = *step;
    if (json.contains("respawn")) {
        // The contains check above is needed first, because operator[] on a const object requires
        // the key to exist. Any value but true is refused.
        if (json["respawn"] != true) {
            problem = "\"respawn\" must be true";
            return std::nullopt;
        }
        // A respawn entry ends here: its control stays at the default, and a "control" member
        // beside it is not read.
        event.pressed = true;
        return event;
    }
    const std::optional<std::string> control = reader.Text("control");
    const Json* pressed = reader.Member("pressed");
    // If "control" failed, Member has already returned null for "pressed", so the problem reported
    // is the one about "control".
    if (!control || !pressed) {
        problem = reader.problem();
        return std::nullopt;
    }
    const std::optional<DrivingControl> named = ParseEnum<DrivingControl>(*control);
    // None and Pause are refused even where they parse as names: ToJson uses None to mark a
    // respawn, which has its own form in the file.
    if (!named || *named == DrivingControl::None || *named == DrivingControl::Pause) {
        problem = Format("\"{0}\" is not a driving control", *control);
        return std::nullopt;
    }
    if (!pressed->is_boolean()) {
        problem = "\"pressed\" must be true or false";
        return std::nullopt;
    }
    event.control = *named;
    event.pressed = pressed->get<bool>();
    return event;
}

// A text member that may be null, as the summary writes "result" and "car_state_hash".
bool ReadTextOrNull(const Json& json, const char* key, std::optional<std::string>& out,
                    std::string& problem) {
    // The key must be present even though its value may be null; null leaves `out` as it was,
    // which is empty for a new ReplayExpect.
    const auto found = json.find(key);
    if (found == json.end() || (!found->is_string() && !found->is_null())) {
        problem = Format("\"expect\": \"{0}\" must be a text or null", key);
        return false;
    }
    if (found->is_string()) out = found->get<std::string>();
    return true;
}

std::optional<ReplayExpect> ReadExpect(const Json& json, std::string& problem) {
    if (!json.is_object()) {
        problem = "\"expect\" must be an object";
        return std::nullopt;
    }
    ReplayExpect expect;
    if (!ReadTextOrNull(json, "result", expect.result, problem) ||
        !ReadTextOrNull(json, "car_state_hash", expect.carStateHash, problem))
        return std::nullopt;
    ReplayReader reader(json);
    const std::optional<int64_t> coins = reader.Integer("coins", 0, 1'000'000);
    const std::optional<int64_t> total = reader.Integer("total_coins", 0, 1'000'000);
    // Must come before the dereferences below: an empty problem means both counts were read. Their
    // limit of 1,000,000 also makes the casts to int lossless.
    if (!reader.problem().empty()) {
        problem = "\"expect\": " + reader.problem();
        return std::nullopt;
    }
    expect.coins = static_cast<int>(*coins);
    expect.totalCoins = static_cast<int>(*total);
    return expect;
}

// At most this many poses: a ghost of over an hour at ten a second.
constexpr size_t kMostGhostPoses = 40000;

std::optional<GhostTrack> ReadGhost(const Json& json, std::string& problem) {
    if (!json.is_object()) {
        problem = "\"ghost\" must be an object";
        return std::nullopt;
    }
    ReplayReader reader(json);
    GhostTrack ghost;
    // The lower limit keeps zero out, since GhostTrack::At divides by this value.
    const std::optional<double> sample = reader.Number("sample_seconds", 0.001, 10);
    const std::optional<double> finish = reader.Number("finish_seconds", 0, 1e6);
    const Json* poses = reader.Member("poses");
    // An empty list is refused because At needs at least one pose: it uses the size minus one and
    // the last element.
    if (poses && (!poses->is_array() || poses->empty() || poses->size() > kMostGhostPoses))
        reader.Fail(Format("\"poses\" must be a list of 1 to {0} poses", kMostGhostPoses));
    if (!reader.problem().empty()) {
        problem = "\"ghost\": " + reader.problem();
        return std::nullopt;
    }
    ghost.sampleSeconds = *sample;
    ghost.finishSeconds = *finish;
    for (size_t i = 0; i < poses->size(); ++i) {
        const Json& pose = (*poses)[i];
        float v[7];
        bool good = pose.is_array() && pose.size() == 7;
        for (size_t k = 0; good && k < 7; ++k) {
            // The loop stops at the first element that is not a finite number of magnitude below a
            // million.
            good = pose[k].is_number() && std::isfinite(pose[k].get<double>()) &&
                   std::fabs(pose[k].get<double>()) < 1e6;
            if (good) v[k] = pose[k].get<float>();
        }
        const Quat rotation(v[3], v[4], v[5], v[6]);
        if (!good || glm::length(rotation) < 0.5f) {
            problem = Format("\"ghost\": pose {0} must be 7 numbers, x y z and a rotation", i);
            return std::nullopt;
        }
        // ToJson rounds each component to four decimals, so a rotation read back is slightly off
        // unit length; normalizing restores it before At interpolates.
        ghost.poses.push_back({Vec3(v[0], v[1], v[2]), glm::normalize(rotation)});
    }
    return ghost;
}

// An absent text becomes JSON null, which ReadTextOrNull turns back into an absent one.
nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json();
}

}  // namespace

nlohmann::ordered_json ReplayExpect::ToJson() const {
    nlohmann::ordered_json json;
    json["result"] = TextOrNull(result);
    json["coins"] = coins;
    json["total_coins"] = totalCoins;
    json["car_state_hash"] = TextOrNull(carStateHash);
    return json;
}

// More lenient than ReadExpect: a text that is missing or of another type becomes empty, and such
// a count becomes 0, with no problem reported.
ReplayExpect ReplayExpect::FromSummary(const nlohmann::ordered_json& summary) {
    ReplayExpect expect;
    auto text = [&](const char* key) -> std::optional<std::string> {
        const auto found = summary.find(key);
        if (found == summary.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    };
    auto whole = [&](const char* key) {
        const auto found = summary.find(key);
        return found != summary.end() && found->is_number_integer() ? found->get<int>() : 0;
    };
    expect.result = text("result");
    expect.coins = whole("coins");
    expect.totalCoins = whole("total_coins");
    expect.carStateHash = text("car_state_hash");
    return expect;
}

// Times before the start give the first pose and times past the end give the last. With samples
// 0.1 s apart, 0.25 s is place 2.5: `before` is 2 and `t` is 0.5, halfway from pose 2 to pose 3.
// The track must hold at least one pose and a sample time above zero, as ReadGhost ensures for
// loaded tracks.
GhostTrack::Pose GhostTrack::At(double seconds) const {
    const double place = std::max(seconds, 0.0) / sampleSeconds;
    const size_t before = std::min(static_cast<size_t>(place), poses.size() - 1);
    // No later pose exists to blend towards; this also covers a track of a single pose.
    if (before + 1 >= poses.size()) return poses.back();
    const float t = static_cast<float>(place - static_cast<double>(before));
    const Pose& a = poses[before];
    const Pose& b = poses[before + 1];
    return {Lerp(a.position, b.position, t), Slerp(a.rotation, b.rotation, t)};
}

// The members come out in the order they are set here, on a single line ended by a newline.
// "expect" and "ghost" are left out when absent, and FromJson accepts a replay without them.
std::string Replay::ToJson() const {
    nlohmann::ordered_json json;
    json["stuntcar_replay"] = kFormat;
    json["game_version"] = gameVersion;
    json["seed"] = seed;
    json["level"] = LevelText(level);
    json["car"] = car;
    json["frame_dt"] = frameDt;
    json["seconds"] = seconds;
    json["steps"] = steps;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ReplayEvent& event : events) {
        nlohmann::ordered_json entry;
        entry["step"] = event.step;
        // A respawn is stored as an event whose control is None; its `pressed` is not written, and
        // ReadEvent sets it to true.
        if (event.control == DrivingControl::None) {
            entry["respawn"] = true;
        } else {
            entry["control"] = std::string(EnumName(event.control));
            entry["pressed"] = event.pressed;
        }
        list.push_back(std::move(entry));
    }
    json["events"] = std::move(list);
    if (expect) json["expect"] = expect->ToJson();
    if (ghost) {
        nlohmann::ordered_json track;
        track["sample_seconds"] = ghost->sampleSeconds;
        track["finish_seconds"] = ghost->finishSeconds;
        nlohmann::ordered_json poses = nlohmann::ordered_json::array();
        // A tenth of a millimetre, and as fine a turn, is more than a ghost shows.
        const auto fine = [](float value) { return std::round(value * 1e4) / 1e4; };
        for (const GhostTrack::Pose& pose : ghost->poses) {
            // The order is position x, y, z and then rotation w, x, y, z; ReadGhost picks the
            // seven numbers by index, so both must change together.
            const Vec3& p = pose.position;
            const Quat& q = pose.rotation;
            poses.push_back({fine(p.x), fine(p.y), fine(p.z), fine(q.w), fine(q.x), fine(q.y),
                             fine(q.z)});
        }
        track["poses"] = std::move(poses);
        json["ghost"] = std::move(track);
    }
    return json.dump() + "\n";
}

// An empty `gameVersion` accepts a replay from any version; otherwise the two texts must match
// exactly. `problem` is written only on failure, so the returned optional is what tells success.
std::optional<Replay> Replay::FromJson(const std::string& text, const std::string& gameVersion,
                                       std::string& problem) {
    // The false turns exceptions off: a syntax error gives a discarded value instead of throwing.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problem = "not JSON, or cut short";
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("stuntcar_replay")) {
        problem = "not a stuntcar replay";
        return std::nullopt;
    }
    ReplayReader reader(json);
    Replay replay;
    const std::optional<int64_t> format =
        reader.Integer("stuntcar_replay", 0, std::numeric_limits<int32_t>::max());
    // Checked before the other members so that a replay of another form is reported as such, not
    // by whichever member it happens to lack.
    if (format && *format != kFormat)
        reader.Fail(Format("replay form {0}; this game reads form {1}", *format, kFormat));
    const std::optional<std::string> version = reader.Text("game_version");
    if (version && !gameVersion.empty() && *version != gameVersion)
        reader.Fail(Format("recorded by stuntcar {0}; this is stuntcar {1}", *version,
                           gameVersion));
    // The upper limit is the largest uint32_t, so the cast further down loses nothing.
    const std::optional<int64_t> seed =
        reader.Integer("seed", 0, std::numeric_limits<uint32_t>::max());
    const std::optional<std::string> level = reader.Text("level");
    std::optional<LevelChoice> choice;
    if (level) {
        choice = ParseLevelChoice(*level);
        if (!choice) reader.Fail(Format("there is no level \"{0}\"", *level));
    }
    const std::optional<int64_t> car = reader.Integer("car", 0, kCarCount - 1);
    const std::optional<double> frameDt = reader.Number("frame_dt", 0.0001, 1.0);
    const std::optional<double> seconds = reader.Number("seconds", 0, 1e7);
    const std::optional<int64_t> steps =
        reader.Integer("steps", 0, std::numeric_limits<int32_t>::max());
    const Json* events = reader.Member("events");
    if (events && !events->is_array()) reader.Fail("\"events\" must be a list");
    // One check covers all the reads above. With no problem recorded, each optional holds a value
    // and `events` points to an array, which the dereferences below rely on.
    if (!reader.problem().empty()) {
        problem = reader.problem();
        return std::nullopt;
    }

    replay.gameVersion = *version;
    replay.seed = static_cast<uint32_t>(*seed);
    replay.level = *choice;
    replay.car = static_cast<int>(*car);
    replay.frameDt = *frameDt;
    replay.seconds = *seconds;
    replay.steps = *steps;
    for (size_t i = 0; i < events->size(); ++i) {
        std::string eventProblem;
        const std::optional<ReplayEvent> event = ReadEvent((*events)[i], *steps, eventProblem);
        // Events must be in step order, though several may share a step: 5, 5, 9 passes, while 5,
        // 9, 7 fails at event 2, counting from 0.
        if (event && !replay.events.empty() && event->step < replay.events.back().step)
            eventProblem = "comes before the event ahead of it";
        if (!eventProblem.empty()) {
            problem = Format("event {0}: {1}", i, eventProblem);
            return std::nullopt;
        }
        replay.events.push_back(*event);
    }
    // The member may be missing, but if present it must be a valid object; a null "expect" fails
    // the whole replay. ReadExpect has already set `problem`.
    if (const auto found = json.find("expect"); found != json.end()) {
        replay.expect = ReadExpect(*found, problem);
        if (!replay.expect) return std::nullopt;
    }
    // Treated like "expect": optional, but a faulty ghost rejects the replay and is not just
    // dropped.
    if (const auto found = json.find("ghost"); found != json.end()) {
        replay.ghost = ReadGhost(*found, problem);
        if (!replay.ghost) return std::nullopt;
    }
    return replay;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file,
                                   const std::string& gameVersion, std::string& problem) {
    const std::optional<std::string> text = ReadAllText(file);
    if (!text) {
        // The problem texts do not name the file, neither here nor in FromJson.
        problem = "cannot be read";
        return std::nullopt;
    }
    return FromJson(*text, gameVersion, problem);
}

bool Replay::Save(const std::filesystem::path& file) const {
    return WriteAllTextAtomic(file, ToJson());
}

}  // namespace sc
