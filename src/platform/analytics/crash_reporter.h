#pragma once
// Crash-report custom keys: the last value of each key, kept in memory. Once installed, a fatal
// signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes the keys, the signal and a backtrace
// to the crash report file, then lets the signal end the process as it would have. The handler
// uses only async-signal-safe calls: it writes a text the setter prepared beforehand.

#include <filesystem>
#include <map>
#include <string>

namespace sc {

class CrashReporter {
public:
    /// Sets a key. Any thread.
    static void SetCustomKey(const std::string& key, const std::string& value);
    /// Every key and its value.
    static std::map<std::string, std::string> keys();
    /// Forgets every key (tests).
    static void Clear();
    /// Writes a crash report to reportFile if the process dies on a fatal signal. Once per
    /// process; a second call only changes the file.
    static void Install(const std::filesystem::path& reportFile);
};

}  // namespace sc
