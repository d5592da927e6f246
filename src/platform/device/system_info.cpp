/*
 * Answers with the memory size that was set, or else with the machine's own, read once and kept.
 */
#include "platform/device/system_info.h"

#include <atomic>
#include <fstream>
#include <string>

namespace sc {
namespace {

std::atomic<int> setMemory{0};

// MemTotal of /proc/meminfo in megabytes; 4096 where it cannot be read.
int MachineMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kilobytes = 0;
    // What follows the number, such as the unit, is skipped up to the newline. 8388608 kB gives
    // 8192.
    while (meminfo >> key >> kilobytes) {
        if (key == "MemTotal:") return int(kilobytes / 1024);
        meminfo.ignore(256, '\n');
    }
    return 4096;
}

}  // namespace

int SystemInfo::systemMemorySize() {
    if (const int set = setMemory.load(); set > 0) return set;
    static const int machine = MachineMemory();
    return machine;
}

void SystemInfo::SetSystemMemorySize(int megabytes) { setMemory.store(megabytes > 0 ? megabytes : 0); }

}  // namespace sc
