#pragma once
// The game's log: each call writes one line, exactly as formatted, to stderr and, once a file is
// opened, appended to it. Safe to call from any thread; lines never interleave.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/format.h"

namespace sc {

class Log {
public:
    enum class Level { Info, Warning, Error };

    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(Level::Info, Format(format, args...));
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(Level::Warning, Format(format, args...));
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(Level::Error, Format(format, args...));
    }
    static void Write(Level level, std::string_view line);

    /// Also appends every later line to path (created if missing). False, logged, on failure.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    /// Collects every line logged, from any thread, while it lives. Collected lines are not
    /// echoed to stderr (they still reach the log file), so expected warnings stay quiet in tests.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        /// Every line so far, in the order logged.
        std::vector<std::string> lines() const;
        /// The lines of one level.
        std::vector<std::string> lines(Level level) const;

    private:
        friend class Log;
        void Add(Level level, std::string_view line);

        mutable std::mutex mutex_;
        std::vector<std::pair<Level, std::string>> entries_;
    };
};

}  // namespace sc
