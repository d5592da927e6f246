#include "platform/engine/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace sc {
namespace {

double Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds since boot at which the kernel started this process, in whole clock ticks; -1 when
// /proc cannot tell.
double KernelStartSinceBoot() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    const size_t end = line.rfind(')');  // the command name may hold spaces
    if (end == std::string::npos) return -1;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {}  // fields 3..21
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return -1;
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// The start on the monotonic clock. The kernel's start time is rounded down to a clock tick
// (10 ms), so it is narrowed with the CPU time used when this file's statics are made: until
// then the process has only been loading, which is CPU work, so it started no later than that
// much before now.
double StartOnMonotonicClock() {
    const double now = Now(CLOCK_MONOTONIC);
    const double loaded = now - Now(CLOCK_PROCESS_CPUTIME_ID);
    const double sinceBoot = KernelStartSinceBoot();
    if (sinceBoot < 0) return loaded;
    const double kernel = now - (Now(CLOCK_BOOTTIME) - sinceBoot);
    const double tick = 1.0 / double(sysconf(_SC_CLK_TCK));
    return std::clamp(loaded, kernel, kernel + tick);
}

const double g_start = StartOnMonotonicClock();

}  // namespace

double SecondsSinceProcessStart() { return Now(CLOCK_MONOTONIC) - g_start; }

}  // namespace sc
