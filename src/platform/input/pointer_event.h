#pragma once
// One change of a pointer (a finger or the left mouse button), in the order it happened, so
// that a tap that begins and ends within one frame still presses and releases.

#include "platform/engine/math.h"

namespace sc {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
    int fingerId = 0;  ///< a finger's id, or kMouseFinger (touch.h)
    PointerAction action = PointerAction::Down;
    Vec2 position{0};  ///< screen point, pixels from the top-left corner
};

}  // namespace sc
