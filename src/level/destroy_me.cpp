/*
 * OnEnable fetches the body, Start records it together with the starting countdown, and Update
 * keeps it kinematic until the countdown drops below 1. A respawn puts the countdown back, which
 * makes Update hang the piece again.
 */
#include "level/destroy_me.h"

#include "platform/engine/engine.h"

namespace sc {

void DestroyMe::OnEnable() {
    ReleasedBody::OnEnable();
    if (isfalseonly) Invoke("Destruct", DestroyAfter);
    rb = GetComponent<Rigidbody>();
}

void DestroyMe::Start() {
    startafterAtStart_ = startafter;
    RememberBody(rb.get());
}

void DestroyMe::Update() {
    Rigidbody* body = rb.get();
    if (!body) return;
    // With startafter 3 and decreaseFactor 2 the piece hangs for about 1 s; a start value below 1
    // lets it fall on the first Update.
    if (startafter >= 1) {
        startafter -= Time::deltaTime() * decreaseFactor;
        if (!body->isKinematic()) body->SetIsKinematic(true);
    } else {
        if (body->isKinematic()) body->SetIsKinematic(false);
        startafter = 0;
    }
}

void DestroyMe::Destruct() { Destroy(gameObject()); }

void DestroyMe::HandlePlayerRespawned() {
    ReleasedBody::HandlePlayerRespawned();
    startafter = startafterAtStart_;
}

void DestroyMe::Describe(Fields<DestroyMe>& f) {
    f.add("isfalseonly", &DestroyMe::isfalseonly).add("startafter", &DestroyMe::startafter);
    f.add("DestroyAfter", &DestroyMe::DestroyAfter).add("decreaseFactor", &DestroyMe::decreaseFactor);
    f.add("rb", &DestroyMe::rb);
    f.op("Destruct", &DestroyMe::Destruct);
}

}  // namespace sc
