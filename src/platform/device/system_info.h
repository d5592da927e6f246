#pragma once
// What the game asks about the device it runs on. The values can be set (the command line's
// device flags, tests) so that every kind of phone can be tried on one machine.

namespace sc {

struct SystemInfo {
    /// Megabytes of system memory: the value set, else the machine's own.
    static int systemMemorySize();
    /// Makes systemMemorySize() answer `megabytes`; 0 or less goes back to the machine's own.
    static void SetSystemMemorySize(int megabytes);
};

}  // namespace sc
