#pragma once
// Hazard pieces placed on the test track by template path, and what the sound manager played.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/engine/template.h"
#include "vehicle/test_track.h"

namespace sc::test {

/// A copy of the hazard template "pieces/hazards/<name>" at a world position, unrotated.
inline GameObject& Piece(const std::string& name, Vec3 position) {
    const Template* source = Template::Load("pieces/hazards/" + name);
    if (!source) ADD_FAILURE() << "no template pieces/hazards/" << name;
    return Instantiate(*source, position, Quat(1, 0, 0, 0));
}

/// How often the one-shot "event:/Gameplay/<name>" has played.
inline long GameplaySoundsPlayed(const std::string& name) {
    const auto& played = SoundManager::Instance->playedOneShots;
    return std::count(played.begin(), played.end(), "event:/Gameplay/" + name);
}

}  // namespace sc::test
