/*
 * Keeps the crash keys as ready-made text and writes them out when a fatal signal arrives. Each
 * change to the keys rebuilds the whole text under g_mutex, while the handler takes no lock, since
 * the crashed thread may be the one holding it. Install stores the path and prepares a text before
 * it hooks the signals, so the handler has both from the start.
 */
#include "platform/analytics/crash_reporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace sc {
namespace {

// Fixed buffers let the handler work without allocating; longer text is cut to fit.
constexpr size_t kReportTextSize = 16 * 1024;
constexpr size_t kPathSize = 4096;
constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::mutex g_mutex;
std::map<std::string, std::string> g_keys;

// The handler reads one of two prepared texts; a setter writes the other and then flips the
// index, so the handler never sees a half-written text.
char g_keyTexts[2][kReportTextSize];
std::atomic<int> g_activeText{0};
char g_reportPath[kPathSize];
std::atomic<bool> g_installed{false};

void PrepareKeyText() {  // g_mutex held
    const int next = 1 - g_activeText.load();
    std::string text = "keys:\n";
    for (const auto& [key, value] : g_keys) text += "  " + key + " = " + value + "\n";
    // One byte is left for the terminator that WriteText relies on. The map is sorted, so when the
    // text is too long the keys last in order are lost.
    const size_t n = std::min(text.size(), kReportTextSize - 1);
    std::memcpy(g_keyTexts[next], text.data(), n);
    g_keyTexts[next][n] = '\0';
    g_activeText.store(next);
}

void WriteText(int fd, const char* text) {
    size_t left = std::strlen(text);
    // One write may take only part of the text, so the rest is tried again; an error ends the
    // attempt quietly.
    while (left > 0) {
        const ssize_t n = write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void WriteNumber(int fd, int value) {
    char digits[16];
    int i = 15;
    digits[i] = '\0';
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest int has no positive counterpart and negating it
    // directly would overflow.
    unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Digits are filled in from the right: 11 puts '1' at index 14, then at 13, and the text
    // starts there. The body runs at least once, so 0 gives "0".
    do {
        digits[--i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && i > 1);
    if (negative) digits[--i] = '-';
    WriteText(fd, digits + i);
}

void OnFatalSignal(int signal) {
    const int fd = open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteText(fd, "stuntcar crashed\nsignal: ");
        WriteNumber(fd, signal);
        WriteText(fd, " (");
        WriteText(fd, sigabbrev_np(signal) ? sigabbrev_np(signal) : "?");
        WriteText(fd, ")\n");
        WriteText(fd, g_keyTexts[g_activeText.load()]);
        WriteText(fd, "backtrace:\n");
        void* frames[64];
        const int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        close(fd);
    }
    // End the process the way the signal would have.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its own handler runs, so this one is delivered when the handler
    // returns and then meets the default action restored above.
    raise(signal);
}

}  // namespace

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    const std::lock_guard lock(g_mutex);
    g_keys[key] = value;
    PrepareKeyText();
}

std::map<std::string, std::string> CrashReporter::keys() {
    const std::lock_guard lock(g_mutex);
    return g_keys;
}

void CrashReporter::Clear() {
    const std::lock_guard lock(g_mutex);
    g_keys.clear();
    PrepareKeyText();
}

void CrashReporter::Install(const std::filesystem::path& reportFile) {
    {
        const std::lock_guard lock(g_mutex);
        const std::string path = reportFile.string();
        const size_t n = std::min(path.size(), kPathSize - 1);
        std::memcpy(g_reportPath, path.data(), n);
        g_reportPath[n] = '\0';
        PrepareKeyText();
    }
    // The hooks are set once per process; later calls have already changed the path above and stop
    // here.
    if (g_installed.exchange(true)) return;
    // backtrace loads its unwinder on first use, which is not safe inside a handler: load it now.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
}

}  // namespace sc
