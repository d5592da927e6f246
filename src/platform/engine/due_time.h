#pragma once
// When a wait is over. Frame times add up in floating point, so a wait due at 1.15 s can meet a
// clock of 1.1499999999 in the very frame it is due; a small tolerance ends it in that frame
// rather than the next.

namespace sc {

/// Seconds a due time may lie ahead of the clock and still count as reached: far below a frame.
constexpr double kDueTolerance = 1e-6;

/// True when the clock `now` has reached `due` (seconds).
constexpr bool IsDue(double now, double due) { return now >= due - kDueTolerance; }

}  // namespace sc
