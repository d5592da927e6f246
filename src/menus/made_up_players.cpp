/*
 * Reads two name lists from a JSON asset and joins random picks from them into full names. Loading
 * tolerates bad input by leaving lists empty, and picking accepts empty lists, so a caller gets
 * the requested number of strings either way.
 */
#include "menus/made_up_players.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace sc {
namespace {

std::vector<std::string> NameList(const nlohmann::json& json, const char* key) {
    std::vector<std::string> names;
    const auto found = json.find(key);
    // A missing key or a value that is not an array gives an empty list; entries that are not
    // strings are skipped below.
    if (found == json.end() || !found->is_array()) return names;
    for (const nlohmann::json& name : *found) {
        if (name.is_string()) names.push_back(name.get<std::string>());
    }
    return names;
}

const std::string& Pick(const std::vector<std::string>& list, std::mt19937& random) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    if (list.empty()) return kNone;
    // Both bounds are inclusive, hence size - 1. The empty check above keeps that from wrapping
    // around.
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
}

}  // namespace

LeaderBoardNames LeaderBoardNames::Load(const std::string& assetPath) {
    LeaderBoardNames names;
    const std::optional<std::string> text = Resources::LoadText(assetPath);
    if (!text) return names;
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("Leaderboard names {0} are not a JSON object", assetPath);
        return names;
    }
    names.PlayerFirstNames = NameList(json, "PlayerFirstNames");
    names.PlayerLastNames = NameList(json, "PlayerLastNames");
    return names;
}

std::vector<std::string> MadeUpPlayers(const LeaderBoardNames& names, int count,
                                       std::mt19937& random) {
    std::vector<std::string> players;
    for (int i = 0; i < count; ++i) {
        const std::string& first = Pick(names.PlayerFirstNames, random);
        const std::string& last = Pick(names.PlayerLastNames, random);
        // Picks are independent, so the same full name can occur twice.
        players.push_back(first + " " + last);
    }
    return players;
}

}  // namespace sc
