#include "level/level_items_container.h"

namespace sc {

void LevelItemsContainer::SetQualityPreference(const EnvironmentLight& env_light_data) {
    currentLevelLightData = env_light_data;
}

void LevelItemsContainer::play_effects() { ++effectsPlayed; }

void LevelItemsContainer::Describe(Fields<LevelItemsContainer>& f) {
    f.add("final_pos", &LevelItemsContainer::final_pos)
        .add("start_pos", &LevelItemsContainer::start_pos);
    f.op("play_effects", &LevelItemsContainer::play_effects);
}

}  // namespace sc
