#pragma once
// A piece of a collapsing floor: it hangs still while `startafter` counts down to 1 (at
// `decreaseFactor` per second), then falls. With `isfalseonly` it destroys itself DestroyAfter
// seconds after it is enabled. A respawn hangs a piece that has not been destroyed back up.

#include "level/released_body.h"

namespace sc {

class DestroyMe final : public ReleasedBody {
public:
    bool isfalseonly = false;
    float startafter = 0;
    float DestroyAfter = 0;  ///< seconds
    float decreaseFactor = 1;
    Ref<Rigidbody> rb;       ///< its own body, taken when enabled

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Destruct();

    static void Describe(Fields<DestroyMe>& f);

private:
    void HandlePlayerRespawned() override;
    float startafterAtStart_ = 0;
};

}  // namespace sc
