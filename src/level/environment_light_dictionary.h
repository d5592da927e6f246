#pragma once
// The light data of each environment, filled in the scene data.

#include "level/environment_light.h"
#include "save/gameplay_environment.h"
#include "save/serializable_dictionary.h"

namespace sc {

using EnvironmentLightDictionary = SerializableDictionary<GameplayEnvironment, EnvironmentLight>;

}  // namespace sc
