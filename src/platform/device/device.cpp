/*
 * Answers questions about the machine, preferring a stored override to what the system says. The
 * setters put an override into an atomic, and the getters fall back when they find its "none"
 * value; passing an empty optional restores that. Reachability asks no system call and is true by
 * default. Identity, dates and the processor's name have no override.
 */
#include "platform/device/device.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

namespace sc {
namespace {

// Overrides live in atomics, so any thread may read them without a lock.
constexpr long long kNoMemoryOverride = LLONG_MIN;  // a negative override means "not reported"
// Wider than int, so no int a caller passes can equal the "none" value.
std::atomic<long long> g_memoryOverride{kNoMemoryOverride};
// The shift by one keeps 0 free for "none": an override of 0 is stored as 1 and read back as 0.
std::atomic<int> g_processorOverride{0};  // count + 1; 0 none
std::atomic<int> g_reachableOverride{0};  // 0 none, 1 unreachable, 2 reachable
std::atomic<bool> g_neverSleep{false};

int MachineMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return -1;
    // Widened before multiplying, as the byte count can exceed a 32-bit long: 4194304 pages of
    // 4096 bytes give 16384 megabytes.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// "Dec 24 2026" and "17:05:09" as the compiler writes them, as "2026-12-24 - 17:05".
std::string ShortStamp(const char* date, const char* time) {
    static constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // The offset of the three letters gives the month: "Dec" is found at 33, and 33 / 3 + 1 is 12.
    // An unknown name gives 0.
    const char* found = std::strstr(kMonths, std::string(date, 3).c_str());
    const int month = found ? static_cast<int>(found - kMonths) / 3 + 1 : 0;
    int day = 0, year = 0;
    std::sscanf(date + 3, "%d %d", &day, &year);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d - %.5s", year, month, day, time);
    return text;
}

}  // namespace

int Device::systemMemorySize() {
    // Loaded once, so the test and the result use the same value even if another thread changes
    // the override in between.
    const long long stored = g_memoryOverride.load();
    return stored != kNoMemoryOverride ? static_cast<int>(stored) : MachineMemoryMegabytes();
}

int Device::processorCount() {
    const int stored = g_processorOverride.load();
    if (stored != 0) return stored - 1;
    // The library may answer 0 when it cannot tell, hence the fallback to 1.
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

bool Device::networkReachable() { return g_reachableOverride.load() != 1; }

void Device::SetMemoryOverride(std::optional<int> megabytes) {
    g_memoryOverride.store(megabytes ? static_cast<long long>(*megabytes) : kNoMemoryOverride);
}

void Device::SetProcessorOverride(std::optional<int> count) {
    g_processorOverride.store(count ? *count + 1 : 0);
}

void Device::SetNetworkReachable(std::optional<bool> reachable) {
    g_reachableOverride.store(!reachable ? 0 : *reachable ? 2 : 1);
}

std::string Device::identifier() { return "com.stuntcar.game"; }

std::string Device::version() { return STUNTCAR_VERSION; }

// Both macros are set when this source file is compiled, so the stamp stays old if a build
// recompiles only other files.
std::string Device::buildTimestamp() { return ShortStamp(__DATE__, __TIME__); }

std::string Device::localDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, where localtime would use one shared between threads.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::string Device::chipsetName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        const size_t colon = line.find(':');
        // The first matching line wins, since the file repeats it for each processor. An
        // unreadable file or no such line ends in "".
        if (line.rfind("model name", 0) == 0 && colon != std::string::npos) {
            const size_t start = line.find_first_not_of(' ', colon + 1);
            return start == std::string::npos ? "" : line.substr(start);
        }
    }
    return "";
}

void Device::SetNeverSleep(bool neverSleep) { g_neverSleep.store(neverSleep); }

bool Device::neverSleep() { return g_neverSleep.load(); }

}  // namespace sc
