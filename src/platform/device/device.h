#pragma once
// The machine the game runs on, as the phone's platform calls would report it: memory size,
// processor count, network reachability, the application's identity, and the screen's sleep.
// Every value can be overridden (the command line, tests), so each device tier can be tried on
// one machine. Safe from any thread.

#include <optional>
#include <string>

namespace sc {

class Device {
public:
    /// System memory in megabytes: the override, else the machine's; -1 when it cannot be read.
    static int systemMemorySize();
    /// Processor count: the override, else the machine's (at least 1).
    static int processorCount();
    /// Whether any network is reachable. The game's services are local, so the desktop answers
    /// true unless told otherwise (--offline, tests).
    static bool networkReachable();

    static void SetMemoryOverride(std::optional<int> megabytes);
    static void SetProcessorOverride(std::optional<int> count);
    static void SetNetworkReachable(std::optional<bool> reachable);

    /// The application identifier, "com.stuntcar.game".
    static std::string identifier();
    /// The application version, as built.
    static std::string version();
    /// The build's date and time, short date + " - " + short time.
    static std::string buildTimestamp();

    /// The local date and time in the platform's default text form, "12/24/2026 17:05:09".
    static std::string localDateTime();
    /// The processor's model name, as the filter of low-end devices compares it ("" if unknown).
    static std::string chipsetName();

    /// Keeps the screen on while the game runs (the desktop never sleeps a running game window;
    /// the request is kept for the window to read).
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep();
};

}  // namespace sc
