/*
 * Sends every line, under one mutex, to the registered captures or, when there are none, to
 * stderr, and then to the log file if one is open. Captures join the shared list when constructed
 * and leave it when destroyed. Locks are taken in one order, the shared mutex first and a
 * capture's own second. The shared mutex is not recursive, so code that holds it must not log.
 */
#include "platform/engine/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sc {
namespace {

struct Sinks {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::vector<Log::Capture*> captures;
};

// Never destroyed, so that threads still logging while the program exits find it whole.
Sinks& sinks() {
    static auto* instance = new Sinks;
    return *instance;
}

void WriteLine(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void Log::Write(Level level, std::string_view line) {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    if (s.captures.empty()) WriteLine(stderr, line);
    for (Capture* capture : s.captures) capture->Add(level, line);
    if (s.file) WriteLine(s.file, line);
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        // Saved first, since formatting and writing the warning may change errno. The warning also
        // has to come before the lock below, which Write takes itself.
        const int error = errno;
        Warning("Log: cannot open {0}: {1}", path.string(), std::strerror(error));
        return false;
    }
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    // The old file is closed only once the new one is open, so a failed call leaves logging as it
    // was.
    if (s.file) std::fclose(s.file);
    s.file = file;
    return true;
}

void Log::CloseFile() {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

Log::Capture::Capture() {
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Log::Capture::~Capture() {
    Sinks& s = sinks();
    // Waits for a Write in progress, so Add is not called on a destroyed capture.
    const std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

std::vector<std::string> Log::Capture::lines() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& entry : entries_) result.push_back(entry.second);
    return result;
}

std::vector<std::string> Log::Capture::lines(Level level) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& entry : entries_)
        if (entry.first == level) result.push_back(entry.second);
    return result;
}

void Log::Capture::Add(Level level, std::string_view line) {
    const std::lock_guard lock(mutex_);
    entries_.emplace_back(level, std::string(line));
}

}  // namespace sc
