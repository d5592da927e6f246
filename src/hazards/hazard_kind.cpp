/*
 * Gives the hazards one shared way to raise the hit event by the kind's name and to recognise the
 * player's collider; without a running engine the report is dropped.
 */
#include "hazards/hazard_kind.h"

#include <string>

#include "core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/physics/collider.h"

namespace sc {

void ReportHazardHit(HazardKind kind) {
    if (!Engine::HasCurrent()) return;
    if (auto* event = Engine::Current().events().Get<OnHazardHit>("OnHazardHit"))
        event->InvokeEvent(std::string(EnumName(kind)));
}

bool IsPlayerCollider(const Collider& collider) { return collider.gameObject().CompareTag("Player"); }

}  // namespace sc
