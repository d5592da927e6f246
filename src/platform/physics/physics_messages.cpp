/*
 * Calls the trigger, collision and joint-break callbacks on the components concerned. The
 * receivers are gathered as Refs before the first callback runs, and each is checked again at its
 * turn, because any callback may disable or destroy what comes later.
 */
#include "platform/physics/physics_messages.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/joint_break_listener.h"
#include "platform/physics/rigidbody.h"

namespace sc {
namespace {

// The components that hear about `collider`, taken before any of them runs: a callback may add
// components and so move the vector they live in.
std::vector<Ref<Component>> Receivers(const Collider& collider) {
    std::vector<Ref<Component>> out;
    const GameObject& object = collider.gameObject();
    for (const auto& component : object.components()) out.emplace_back(component.get());
    // A body on the collider's own object is skipped, or its components would hear the message
    // twice.
    if (const Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &object)
        for (const auto& component : body->gameObject().components())
            out.emplace_back(component.get());
    return out;
}

template <class Call>
void Deliver(Collider& self, const Ref<Collider>& other, Call call) {
    const Ref<Collider> me(self);
    for (const Ref<Component>& receiver : Receivers(self)) {
        // Checked before each receiver, since the callback just run may have destroyed either
        // collider, and the calls below dereference the other one.
        if (!me || !other) return;
        Component* component = receiver.get();
        if (component && component->isActiveAndEnabled()) call(*component);
    }
}

}  // namespace

void PhysicsMessages::Trigger(Collider& self, Collider& other, bool enter) {
    const Ref<Collider> ref(other);
    Deliver(self, ref, [&ref, enter](Component& c) {
        if (enter)
            c.OnTriggerEnter(*ref);
        else
            c.OnTriggerExit(*ref);
    });
}

void PhysicsMessages::Collision(Collider& self, const sc::Collision& collision, bool enter) {
    Deliver(self, collision.collider, [&collision, enter](Component& c) {
        if (enter)
            c.OnCollisionEnter(collision);
        else
            c.OnCollisionExit(collision);
    });
}

void PhysicsMessages::JointBreak(FixedJoint& joint, float force) {
    // Copied up front for the same reason as in Receivers. The joint is not used after this, so
    // the message goes on even if a callback destroys it.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : joint.gameObject().components())
        receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.get();
        if (!component || !component->isActiveAndEnabled()) continue;
        // OnJointBreak belongs to a separate interface, so components that do not implement it are
        // passed over.
        if (auto* listener = dynamic_cast<JointBreakListener*>(component))
            listener->OnJointBreak(force);
    }
}

}  // namespace sc
