#pragma once
// The look of a car without the car: its template built out of sight, and every shape of it
// copied, paler, see-through and casting no shadow, onto a tree of bare objects. No body, collider or
// behaviour of the car comes along, so the copy changes nothing of the game it is drawn in.

namespace sc {

class GameObject;
class Template;

/// A copy of the shapes of `car`, drawn at `alpha`, as an inactive root object of the scene.
GameObject& BuildGhostModel(const Template& car, float alpha);

}  // namespace sc
