#pragma once
// A finger on the screen, or the mouse acting as one.

#include "platform/engine/math.h"

namespace sc {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  ///< stable while the finger stays down; the mouse is kMouseFinger
    Vec2 position{0};  ///< screen point, pixels from the top-left corner
    TouchPhase phase = TouchPhase::Began;
};

/// The finger id the left mouse button reports as.
constexpr int kMouseFinger = -1;

}  // namespace sc
