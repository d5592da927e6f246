#pragma once
// The kinds of hazard a run counts the car meeting, and how a hazard reports a meeting.

#include "platform/engine/enum_names.h"

namespace sc {

class Collider;

enum class HazardKind { Hammer, HydraulicPress, DynamicPlatform, Magnet, Spikes, Blast, DestroyThings };
SC_ENUM_NAMES(HazardKind, Hammer, HydraulicPress, DynamicPlatform, Magnet, Spikes, Blast,
              DestroyThings)

/// Raises OnHazardHit with the kind's name; nothing when the game declares no such event.
void ReportHazardHit(HazardKind kind);

/// True when the collider's own object carries exactly the tag "Player" (a longer tag that
/// merely contains it does not count).
bool IsPlayerCollider(const Collider& collider);

}  // namespace sc
