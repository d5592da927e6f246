#pragma once
// The content check of every level: each level of each environment the gameplay scene lists,
// and every other level file under levels/, is built with every template it references, and
// each fault is named as "FILE: PATH: message" (PATH a JSON pointer, or the object path "@A/B"
// for faults of what the level builds). What each level holds is summed up on the way.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/gameplay_environment.h"

namespace sc {

struct CommandLine;

/// What one level holds.
struct LevelContents {
    std::string environment;  ///< "Desert", or the folder of a level no environment lists
    int number = 0;           ///< 1-based level number
    std::string file;         ///< "levels/desert/level_01.json"
    float length = 0;         ///< metres from start to finish along z
    int coins = 0;            ///< coins of all spawners
    int checkpoints = 0;
    std::map<std::string, int> props;    ///< by PropType name
    std::map<std::string, int> hazards;  ///< by component name
    int shapes = 0;     ///< shapes drawn at the start, scenery included (capsules count three)
    int colliders = 0;  ///< enabled colliders at the start, triggers included
};

struct LevelValidation {
    std::vector<LevelContents> levels;
    std::vector<std::string> faults;  ///< "FILE: PATH: message", in the order found

    nlohmann::ordered_json Summary() const;
};

/// Validates every level under the current assets folder (Resources::Root). Builds its own
/// engine: call it while no other engine exists.
LevelValidation ValidateAllLevels();
/// Validates the one level the gameplay scene lists as level `number` of `environment`.
LevelValidation ValidateLevel(GameplayEnvironment environment, int number);

/// `stuntcar --validate-levels`: prints each fault on its own line, writes the summary where
/// --summary says; 0 when clean, 1 with faults.
int RunLevelValidation(const CommandLine& options);

}  // namespace sc
