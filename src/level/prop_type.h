/*
 * The enumerators are the keys by which break sounds, collider handling and staying or vanishing
 * are chosen. Their numbers are written out, so moving a line does not change a value.
 */
#pragma once
// The kinds of breakable prop along a track.

#include "platform/engine/enum_names.h"

namespace sc {

enum class PropType {
    Chain = 0,
    WoodTrack = 1,
    WoodTrackGate = 2,
    WoodRamp = 3,
    Fence = 4,
    Box = 5,
    Pillar = 6,
    FloatingWoodTrack = 7,
    Barrel = 8,
    BoxStack = 9,
    BattleHammerUpdated = 10,
    Round_Moveable_Track = 11,
    MetalDoor = 12,
    CircleWindow = 13,
    WallBreakable = 14,
    CircleMovableTrack = 15,
    Spring = 16,
    JumpTrack = 17,
    HydraulicPress = 18,
    FallingRock = 19,
};
// The names are listed by hand, so a new kind goes in here as well.
SC_ENUM_NAMES(PropType, Chain, WoodTrack, WoodTrackGate, WoodRamp, Fence, Box, Pillar,
              FloatingWoodTrack, Barrel, BoxStack, BattleHammerUpdated, Round_Moveable_Track,
              MetalDoor, CircleWindow, WallBreakable, CircleMovableTrack, Spring, JumpTrack,
              HydraulicPress, FallingRock)

}  // namespace sc
