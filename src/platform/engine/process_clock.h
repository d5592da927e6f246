#pragma once
// Time since this process started, as the kernel counts it: it includes the dynamic loader and
// everything before main(), which is what a player waits through before the first frame.

namespace sc {

/// Seconds since the process was started (exec), on the steady clock.
double SecondsSinceProcessStart();

}  // namespace sc
