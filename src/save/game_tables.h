#pragma once
// The table types of the progress record and of the game manager's level list.

#include "save/gameobject_array.h"
#include "save/gameplay_environment.h"
#include "save/score_holder.h"
#include "save/serializable_dictionary.h"

namespace sc {

using IntDictionary = SerializableDictionary<GameplayEnvironment, int>;
using BoolDictionary = SerializableDictionary<GameplayEnvironment, bool>;
using IntArrayDictionary = SerializableDictionary<GameplayEnvironment, ScoreHolder>;
using GameobjectDictionary = SerializableDictionary<GameplayEnvironment, GameobjectArray>;
// NameIntDictionary, the level scores of a ScoreHolder, is in score_holder.h.

}  // namespace sc
