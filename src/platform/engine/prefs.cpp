/*
 * Keeps typed preferences in one map behind a mutex, filled from prefs.json on first use and
 * written back only by Save. Reads and changes go through Loaded while holding the mutex, so the
 * file is read before the map is touched. Changes set a dirty flag, which Save checks and clears
 * after a successful write. Entries that cannot be read are skipped and logged, and the others are
 * still loaded.
 */
#include "platform/engine/prefs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

// On disk: { "key": { "int": 3 }, "volume": { "float": 0.5 }, "name": { "string": "x" } }.
using Value = std::variant<int, float, std::string>;
// Indexed by Value::index(), so the order must match the variant's alternatives. A new type also
// needs a branch in ParseValue.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    // The transparent comparator lets find and contains take a string_view without building a
    // string.
    std::map<std::string, Value, std::less<>> values;
};

Store& store() {
    static Store instance;
    return instance;
}

std::optional<Value> ParseValue(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const nlohmann::json& value = member.value();
    if (type == "int" && value.is_number_integer()) {
        constexpr int64_t kMin = std::numeric_limits<int>::min();
        constexpr int64_t kMax = std::numeric_limits<int>::max();
        // Unsigned numbers are compared as uint64_t, because one above the int64_t range would not
        // survive being read as signed. 3000000000 is refused here instead of being cut down to an
        // int.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(kMax)
                                       : value.get<int64_t>() < kMin || value.get<int64_t>() > kMax)
            return std::nullopt;
        return Value(value.get<int>());
    }
    if (type == "float" && value.is_number()) {
        const auto f = static_cast<float>(value.get<double>());
        // Refuses numbers too large for a float, such as 1e39. Whole numbers pass, so { "float": 1
        // } reads as 1.0.
        if (!std::isfinite(f)) return std::nullopt;
        return Value(f);
    }
    if (type == "string" && value.is_string()) return Value(value.get<std::string>());
    return std::nullopt;
}

// The double whose shortest text is that of value, so the file shows 0.1 rather than
// 0.10000000149011612; the float read back is the same either way.
double FloatForFile(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shown = 0;
    std::from_chars(buffer, end, shown);
    // Checks that the shorter double still casts back to the same float; otherwise the exact
    // widened value is written.
    return static_cast<float>(shown) == value ? shown : static_cast<double>(value);
}

nlohmann::json ToJson(const Value& value) {
    nlohmann::json entry = nlohmann::json::object();
    const char* type = kTypeNames[value.index()];
    std::visit(
        [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                entry[type] = FloatForFile(v);
            else
                entry[type] = v;
        },
        value);
    return entry;
}

void Load(Store& s) {
    // Set before reading, so a missing or broken file is not tried again on each access.
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    const auto path = DataFolder::File("prefs.json");
    RemoveStaleTemporaries(path);
    const auto text = ReadAllText(path);
    if (!text) return;
    // With exceptions off, bad syntax gives a discarded value. That is not an object, so the test
    // below catches it along with valid JSON of another kind, such as an array.
    const auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        Log::Error("PlayerPrefs: cannot parse {0}; starting with no preferences", path.string());
        CopyAside(path);
        return;
    }
    int skipped = 0;
    for (const auto& [key, entry] : root.items()) {
        if (auto value = ParseValue(entry)) s.values.emplace(key, std::move(*value));
        else ++skipped;
    }
    if (skipped > 0) {
        Log::Error("PlayerPrefs: skipped {0} unreadable entries of {1}", skipped, path.string());
        // The skipped entries are not in the map, so the next Save that writes will drop them from
        // prefs.json.
        CopyAside(path);
    }
}

// The store, read from disk on first use; the caller holds its mutex.
Store& Loaded(Store& s) {
    if (!s.loaded) Load(s);
    return s;
}

// Replaces an existing value even when its type differs, so a key holds one type at a time. The
// store is marked dirty even if the value is the same.
template <class T>
void Set(std::string_view key, T value) {
    Store& s = store();
    const std::lock_guard lock(s.mutex);
    Loaded(s).values.insert_or_assign(std::string(key), Value(std::move(value)));
    s.dirty = true;
}

template <class T, class Fallback>
T Get(std::string_view key, Fallback fallback) {
    Store& s = store();
    const std::lock_guard lock(s.mutex);
    const auto& values = Loaded(s).values;
    const auto it = values.find(key);
    if (it == values.end()) return T(fallback);
    // No conversion between types: a key stored as int 3 and asked for as a float gives the
    // fallback.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : T(fallback);
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = store();
    const std::lock_guard lock(s.mutex);
    // True whatever the stored type, so a getter of another type can still return its fallback.
    return Loaded(s).values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = store();
    const std::lock_guard lock(s.mutex);
    auto& values = Loaded(s).values;
    if (const auto it = values.find(key); it != values.end()) {
        values.erase(it);
        s.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    Store& s = store();
    const std::lock_guard lock(s.mutex);
    // Loading first marks the store as loaded; otherwise the next access would read the deleted
    // entries back from the file.
    Loaded(s).values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& s = store();
    const std::lock_guard lock(s.mutex);
    // A store not yet loaded has nothing to save, and writing its empty map would wipe the file.
    if (!s.loaded || !s.dirty) return true;
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : s.values) root[key] = ToJson(value);
    // Strings the player typed may hold broken UTF-8: those bytes are replaced, never thrown on.
    const std::string text =
        root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // On failure dirty stays set, so a later Save tries again.
    if (!WriteAllTextAtomic(DataFolder::File("prefs.json"), text)) return false;
    s.dirty = false;
    return true;
}

// Discards unsaved changes. The file is read at the next access, not here.
void PlayerPrefs::Reload() {
    Store& s = store();
    const std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace sc
