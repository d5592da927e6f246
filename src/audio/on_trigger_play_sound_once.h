#pragma once
// A level volume that plays a Gameplay effect each time the player's car drives into it.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class OnTriggerPlaySoundOnce final : public Component {
public:
    std::string soundName;  ///< Gameplay sound to play ("Jump_Track"); set in the level data

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Fields<OnTriggerPlaySoundOnce>& f) {
        f.add("soundName", &OnTriggerPlaySoundOnce::soundName);
    }
};

}  // namespace sc
