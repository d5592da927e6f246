#pragma once
// An explosive barrel. When the car enters its trigger volume (every time) the explosion effect
// shows, the barrel's body comes loose and is blown about, and the blast sounds. The blast acts
// on the barrel only: what harms the car is what it then touches (a barrel tagged "Derail"
// wrecks it through the car's own rules).

#include <string>

#include "core/base_component.h"

namespace sc {

class Rigidbody;

class Blast final : public BaseComponent {
public:
    Ref<GameObject> blastobj;     ///< the explosion effect, hidden until the blast
    Ref<Rigidbody> rig;           ///< the barrel's body, a child of this object until the blast
    std::string fmod_sound_name;  ///< "Barrel_Blast" from the first blast on

    static constexpr float kForce = 25;   ///< newtons of the explosion on the barrel
    static constexpr float kRadius = 10;  ///< metres

    void OnTriggerEnter(Collider& other) override;
    /// A barrel blown loose goes with the level that held it.
    void OnDestroy() override;

    static void Describe(Fields<Blast>& f);
};

}  // namespace sc
