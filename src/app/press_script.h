#pragma once
// The operations a headless run calls at set moments (--press), the way a player would press
// buttons: each is called once, on the first active component of its type, when the simulated
// time reaches its moment.

#include <vector>

#include "app/command_line.h"

namespace sc {

class PressScript {
public:
    explicit PressScript(std::vector<ScriptedPress> presses);

    /// Calls the presses due by `seconds` of simulated time, earliest first; a press whose
    /// component or operation cannot be found is logged and dropped.
    void RunDue(double seconds);

private:
    std::vector<ScriptedPress> pending_;  // latest first, so the next one due is at the back
};

}  // namespace sc
