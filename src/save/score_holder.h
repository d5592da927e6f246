#pragma once
// The stars earned in one environment, by level key ("Level_3").

#include <string>

#include "platform/engine/fields.h"
#include "save/serializable_dictionary.h"

namespace sc {

using NameIntDictionary = SerializableDictionary<std::string, int>;

struct ScoreHolder {
    NameIntDictionary LevelScore;  ///< stars (0 to 3) by "Level_{0}" with the 1-based level number

    static void Describe(Fields<ScoreHolder>& f) { f.add("LevelScore", &ScoreHolder::LevelScore); }
    friend bool operator==(const ScoreHolder&, const ScoreHolder&) = default;
};

}  // namespace sc
