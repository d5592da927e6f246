#pragma once
// GameData as JSON text: one compact object whose members are the record's fields in
// declaration order; tables as their parallel arrays, environments as integers.

#include <string>
#include <string_view>

#include "save/game_data.h"

namespace sc {

class GameDataJson {
public:
    enum class ReadResult {
        Whole,         ///< every member was read
        WithProblems,  ///< read, but some members or entries were reported and skipped
        Unparsable,    ///< not a JSON object: nothing was read
    };

    /// The save file's text for the record.
    static std::string Write(const GameData& data);
    /// Overwrites the fields of `data` with the members the text holds; fields it does not
    /// hold keep their values. Problems are logged with `file` as the place.
    static ReadResult Read(std::string_view text, std::string file, GameData& data);
    /// As Read, for a JSON object met by a template reader.
    static void ReadMembers(const nlohmann::json& json, FieldReader& reader, GameData& data);
};

}  // namespace sc
