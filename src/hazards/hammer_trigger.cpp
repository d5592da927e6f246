/*
 * Passes a player's entry on to the linked hammer, but only while it is not dropped, so driving
 * through again before a rewind does nothing.
 */
#include "hazards/hammer_trigger.h"

#include "hazards/hammer.h"
#include "hazards/hazard_kind.h"
#include "platform/physics/collider.h"

namespace sc {

void HammerTrigger::OnTriggerEnter(Collider& other) {
    if (Hammer* target = hammer.get(); target && IsPlayerCollider(other) && !target->dropped())
        target->TriggerBehaviour();
}

void HammerTrigger::Describe(Fields<HammerTrigger>& f) { f.add("hammer", &HammerTrigger::hammer); }

}  // namespace sc
