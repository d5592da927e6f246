#pragma once
// What each hazard needs in its level data to work, checked on a built level: the animator and
// the states and triggers the hazard plays, the bodies and colliders the car meets, and the
// objects it shows or moves. The level validator reports each missing part.

#include <string>
#include <vector>

namespace sc {

class GameObject;
class Transform;

struct MissingHazardPart {
    const Transform* where;  ///< the object of the hazard
    std::string message;     ///< "a Hammer needs an Animator with the trigger ..."
};

/// Every part missing from the hazards on `root` and below, in tree order.
std::vector<MissingHazardPart> FindMissingHazardParts(const GameObject& root);

}  // namespace sc
