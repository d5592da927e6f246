// Every sound the code and the game data name must be in the banks: a typo in a path or a
// one-shot name would otherwise only show as a warning when that moment of the game comes.

#include <filesystem>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/props_breakable.h"
#include "platform/audio/sound_bank.h"
#include "platform/engine/files.h"
#include "platform/engine/resources.h"

namespace sc::test {
namespace {

namespace fs = std::filesystem;

// A `what` that starts with "event:/" is looked up as it stands; any other text is a bare name
// that Resolves tries under two category prefixes.
struct Use {
    std::string what;   ///< an event path, or a bare name that must be a Gameplay or UI sound
    std::string where;  ///< the file that names it
};

// Runs three independent patterns over the raw text of each .cpp and .h file below root, so text
// inside comments counts as well. Duplicates stay in the list, since the test only looks each
// entry up.
std::vector<Use> UsesInCode(const fs::path& root) {
    // "event:/Gameplay/Skids"; (…, FmodEventmanager::UI, "Back"); f_mod_sound_name = "Coins";
    // PlayGameplaySound("Confetti"); PlayGameplaySound(f_mod_sound_name, "Coins")
    static const std::regex kPath(R"re("(event:/[A-Za-z0-9_/]+)")re");
    // The category and the name are joined into a full path: FmodEventmanager::UI, "Back" gives
    // "event:/UI/Back".
    static const std::regex kCategory(R"re(FmodEventmanager::(\w+)\s*,\s*"([^"]+)")re");
    // Takes an assignment to one of the name variables, or the first quoted argument of a
    // Play...Sound call, with one plain argument allowed before it. At least one character must
    // stand between the quotes, so clearing a name with "" adds no entry.
    static const std::regex kName(
        R"re((?:(?:f_mod_sound_name|fmod_sound_name|soundName)\s*=|Play\w*Sound\((?:\w+,\s*)?)\s*"([^"]+)")re");
    std::vector<Use> uses;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadAllText(entry.path()).value_or("");
        const std::string where = entry.path().lexically_relative(root).string();
        // A match that ends in a slash is a prefix which the code completes at run time, so it
        // can't be looked up and is left out.
        for (std::sregex_iterator it(text.begin(), text.end(), kPath), end; it != end; ++it)
            if ((*it)[1].str().back() != '/') uses.push_back({(*it)[1], where});
        for (std::sregex_iterator it(text.begin(), text.end(), kCategory), end; it != end; ++it)
            uses.push_back({"event:/" + (*it)[1].str() + "/" + (*it)[2].str(), where});
        for (std::sregex_iterator it(text.begin(), text.end(), kName), end; it != end; ++it)
            uses.push_back({(*it)[1], where});
    }
    return uses;
}

// Walks the document recursively. A non-empty string under one of the name keys is taken whole,
// whatever it holds; elsewhere a string counts only if it starts with "event:/".
void UsesInJson(const nlohmann::json& json, const std::string& where, std::vector<Use>& uses) {
    static const std::set<std::string> kNameKeys = {"soundName", "f_mod_sound_name",
                                                    "fmod_sound_name", "skid_sound_name"};
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (kNameKeys.count(key) && value.is_string() && !value.get<std::string>().empty()) {
                uses.push_back({value.get<std::string>(), where});
            } else if (key == "Props_sound_names" && value.contains("_values")) {
                // These entries may be bare names, which the recursive walk would pass over
                // because they lack the "event:/" prefix.
                for (const auto& name : value["_values"])
                    if (name.is_string() && !name.get<std::string>().empty()) uses.push_back({name, where});
            } else {
                UsesInJson(value, where, uses);
            }
        }
    } else if (json.is_array()) {
        for (const auto& value : json) UsesInJson(value, where, uses);
    } else if (json.is_string() && json.get<std::string>().rfind("event:/", 0) == 0 &&
               json.get<std::string>().back() != '/') {
        uses.push_back({json.get<std::string>(), where});
    }
}

std::vector<Use> UsesInAssets(const fs::path& root) {
    std::vector<Use> uses;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        const std::string where = entry.path().lexically_relative(root).string();
        if (where.rfind("audio/", 0) == 0) continue;  // the banks themselves
        // Parsing runs with exceptions off: broken text gives a discarded value that is neither
        // object, array nor string, so such a file adds no uses.
        UsesInJson(nlohmann::json::parse(ReadAllText(entry.path()).value_or(""), nullptr, false),
                   where, uses);
    }
    return uses;
}

// A bare name passes if either category has it: "Back" is found through "event:/UI/Back" even when
// Gameplay has no such sound.
bool Resolves(const SoundBank& bank, const std::string& what) {
    if (what.rfind("event:/", 0) == 0) return bank.Find(what) != nullptr;
    return bank.Find("event:/Gameplay/" + what) || bank.Find("event:/UI/" + what);
}

TEST(SoundPaths, EverySoundTheCodeAndTheDataNameIsInTheBanks) {
    Resources::SetRoot(STUNTCAR_ASSETS);
    SoundBank bank;
    // Without the index each lookup below would fail, so the test stops here instead of reporting
    // every sound.
    ASSERT_TRUE(bank.LoadIndex("audio/banks.json"));
    std::vector<Use> uses = UsesInCode(fs::path(STUNTCAR_ASSETS) / ".." / "src");
    for (Use& use : UsesInAssets(STUNTCAR_ASSETS)) uses.push_back(std::move(use));
    // Named by parts rather than whole: the ambience of each environment, the prop break sounds.
    for (const char* environment : {"Desert", "Beach", "City"})
        uses.push_back({std::string("event:/Ambience/") + environment, "the ambience rule"});
    // Relies on the kinds being numbered from 0 up to FallingRock; a kind numbered above it would
    // not be checked. Kinds with an empty break sound are skipped.
    for (int kind = 0; kind <= static_cast<int>(PropType::FallingRock); ++kind)
        if (std::string name = props_breakable::BreakSound(static_cast<PropType>(kind)); !name.empty())
            uses.push_back({name, "the break sound of prop kind " + std::to_string(kind)});
    // If the patterns or folders stopped matching, the loop below would have nothing to check and
    // would pass; this lower bound catches that.
    EXPECT_GT(uses.size(), 20u) << "the scan finds the sounds the game plays";
    for (const Use& use : uses)
        EXPECT_TRUE(Resolves(bank, use.what)) << use.where << " names " << use.what
                                              << ", which no bank holds";
}

}  // namespace
}  // namespace sc::test
