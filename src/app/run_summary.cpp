/*
 * Writes a run's summary as indented JSON, either to standard output, flushed at once, or to a
 * file that is replaced atomically.
 */
#include "app/run_summary.h"

#include <iostream>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace sc {

bool WriteRunSummary(const nlohmann::ordered_json& summary, const std::string& target) {
    const std::string text = summary.dump(2) + "\n";
    if (target == "-") {
        std::cout << text << std::flush;
        return true;
    }
    if (WriteAllTextAtomic(target, text)) return true;
    Log::Error("Summary: could not write {0}", target);
    return false;
}

}  // namespace sc
