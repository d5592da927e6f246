#pragma once
// A rising platform or tilting ramp. When the car enters its trigger it pushes the car, switches
// its trigger off and raises its parent at 20 m/s for one second; each time the car lands on it
// the ramp tilts 2 degrees about its own x axis. A respawn puts both back where they started.

#include <string>

#include "core/base_component.h"
#include "level/respawn_restore.h"

namespace sc {

class PlayAnim final : public BaseComponent {
public:
    bool move = false;  ///< the parent is rising
    std::string f_mod_sound_name;
    bool once = false;  ///< the first landing sound has played

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void LateUpdate() override;
    void set_move_of();

    static void Describe(Fields<PlayAnim>& f);

private:
    void HandlePlayerRespawned();
    RespawnRestore parentStart_, ownStart_;
};

}  // namespace sc
