/*
 * Disables the controller and makes the body kinematic when an object tagged as a player enters,
 * each only if found on that same object.
 */
#include "vehicle/user_vehicle_control.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/car_controller.h"

namespace sc {

void UserVehicleControl::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    // A substring test, so a longer tag containing "Player" passes too.
    if (object.tag().find("Player") == std::string::npos) return;
    if (CarController* car = object.GetComponent<CarController>()) car->SetEnabled(false);
    if (Rigidbody* body = object.GetComponent<Rigidbody>()) body->SetIsKinematic(true);
}

}  // namespace sc
