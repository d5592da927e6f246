#pragma once
// Steps the quality level down while the window's frames come too slowly for the game's frame
// rate, so that a slow machine (a software renderer on two cores draws the busiest levels at
// 20 fps on High) plays smoothly instead of looking its best. Only while the player has chosen
// no quality; one step at a time, judged on the median of a second and a half of frames so that
// a load or a stall alone changes nothing; never back up within a run (a level's own preset at
// its start is held under the lowered level).

#include <vector>

namespace sc {

class QualityGovernor {
public:
    /// Feeds the time between the last two frames shown, in seconds, against the frame rate the
    /// game asks for (none, 0 or less: 60); steps QualitySettings down when they are too slow.
    void Presented(double frameSeconds, int targetFrameRate);
    /// Before a frame is drawn: brings back under the ceiling a level some preset raised.
    void Hold() const;

    /// The highest level it lets the game draw at.
    int ceiling() const { return ceiling_; }

private:
    std::vector<double> recent_;  // frame times since the last judgement
    int ceiling_ = 2;
};

}  // namespace sc
