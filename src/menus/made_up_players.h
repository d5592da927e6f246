#pragma once
// The leaderboard's made-up players: first and last names drawn independently from the name
// lists of the leaderboard's data asset.

#include <random>
#include <string>
#include <vector>

namespace sc {

struct LeaderBoardNames {
    std::vector<std::string> PlayerFirstNames;
    std::vector<std::string> PlayerLastNames;

    /// Reads the lists from a JSON asset {"PlayerFirstNames": [...], "PlayerLastNames": [...]};
    /// a missing or malformed asset is logged and gives empty lists.
    static LeaderBoardNames Load(const std::string& assetPath);
};

/// `count` names "First Last"; an empty list gives an empty part, so no name is out of range.
std::vector<std::string> MadeUpPlayers(const LeaderBoardNames& names, int count,
                                       std::mt19937& random);

}  // namespace sc
