#pragma once
// The operations a run calls at set moments (--press), headless or in the window, the way a
// player would press buttons: each is called once, on the first active component of its type, when the simulated
// time reaches its moment, with the value written after "=" when it takes one.

#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/engine/component_type.h"

namespace sc {

class PressScript {
public:
    explicit PressScript(const std::vector<ScriptedPress>& presses);

    /// What is wrong with a press that the registered component types tell before the run: an
    /// operation that takes a value given none or one of another kind, or a value given to one
    /// that takes none. Empty when nothing is; an unknown component or operation is left to the
    /// run, which logs it when the press is due.
    static std::string Problem(const ScriptedPress& press);
    /// Logs "stuntcar: --press refused: ..." for each press with a Problem; true if none has.
    static bool AllAccepted(const std::vector<ScriptedPress>& presses);

    /// Calls the presses due by `seconds` of simulated time, earliest first; a press whose
    /// component or operation cannot be found is logged and dropped.
    void RunDue(double seconds);

private:
    struct Pending {
        ScriptedPress press;
        OperationArgument argument;
    };
    std::vector<Pending> pending_;  // latest first, so the next one due is at the back
};

}  // namespace sc
