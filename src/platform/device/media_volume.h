#pragma once
// The phone's media-stream volume, as steps of its own scale (Android's runs 0 to 15). The
// desktop has no such stream: it reads full volume unless the command line sets it.

namespace sc {

class MediaVolume {
public:
    static int current() { return current_; }
    static int maximum() { return maximum_; }
    /// Both clamped: maximum to 0 or more, current to 0..maximum.
    static void Set(int current, int maximum);
    /// current ÷ maximum, in 0..1; a stream with no steps (maximum 0) reads full.
    static double Fraction();

private:
    static inline int current_ = 15;
    static inline int maximum_ = 15;
};

}  // namespace sc
