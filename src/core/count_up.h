#pragma once
// A figure counted up on screen toward its target, about 200 a second, one frame at a time.

#include <string>

#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace sc {

/// The value shown one frame of `frameSeconds` after `value`: 200 a second cut to a whole
/// number, but at least 1 a frame, so the count ends at any frame rate; never past the target.
int CountUpStep(int value, int target, float frameSeconds);

/// One figure counting up in a text as "+N".
struct CountUp {
    Ref<Text> text;
    int value = 0;
    int target = 0;

    bool done() const { return value >= target; }
    /// Advances by one frame and shows the value; false once the target is shown.
    bool Advance(float frameSeconds);
};

}  // namespace sc
