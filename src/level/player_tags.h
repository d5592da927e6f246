#pragma once
// How level objects tell the car from everything else. The tests differ on purpose, each
// component uses the one its behaviour names: the root of the entering collider's hierarchy,
// the collider's own object, or an own tag that merely contains the word.

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace sc {

/// The root object of the collider's hierarchy carries the tag "Player".
inline bool RootIsPlayer(const Collider& other) {
    return other.transform().root().gameObject().CompareTag("Player");
}
/// The collider's own object carries the tag "Player".
inline bool OwnTagIsPlayer(const Collider& other) { return other.CompareTag("Player"); }
/// The collider's own object's tag contains the text "Player".
inline bool TagContainsPlayer(const Collider& other) {
    return other.tag().find("Player") != std::string::npos;
}

}  // namespace sc
