/*
 * Opens web and mail addresses with the desktop's xdg-open. Open lets IsAllowed judge the address,
 * then hands the argument list to the launcher given to SetLauncher, or starts the process itself
 * when there is none. MailAddress builds a mailto address that Open can take, using PercentEncode
 * for its free text.
 */
#include "platform/device/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "platform/engine/log.h"

extern char** environ;

namespace sc {
namespace {

// Changes ASCII letters only, independent of the locale. The result serves for comparing schemes;
// the address is opened as it was given.
std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A variable that is set but empty counts as no desktop.
bool HasDesktop() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// posix_spawnp runs the program itself: the address is never read by a shell. The child is
// reaped on a thread of its own so no zombie is left behind.
bool SpawnDesktopOpener(const std::vector<std::string>& argv) {
    if (!HasDesktop()) {
        Log::Info("No desktop to open {0}", argv.back());
        return false;
    }
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which must stay unchanged until the spawn call
    // returns. The list has to end in a null pointer.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Zero means the child was created, not that the page opened: its exit status is collected
    // later and not looked at.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        Log::Warning("Could not start {0}", argv.front());
        return false;
    }
    // The pid is captured by value because this function returns while the child may still run.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// One launcher shared by Open and SetLauncher, built on first use. Empty means the real desktop
// opener.
LinkOpener::Launcher& CurrentLauncher() {
    static LinkOpener::Launcher launcher;
    return launcher;
}

}  // namespace

bool LinkOpener::IsAllowed(std::string_view address) {
    for (const char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass, so UTF-8 text is accepted.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    const std::string lowered = Lowered(address);
    for (const std::string_view web : {"http://", "https://"}) {
        if (lowered.starts_with(web)) {
            const std::string_view rest = address.substr(web.size());
            return !rest.empty() && rest.front() != '/' && rest.front() != '?' &&
                   rest.front() != '#';
        }
    }
    return lowered.starts_with("mailto:") && address.size() > 7;
}

bool LinkOpener::Open(std::string_view address) {
    if (!IsAllowed(address)) {
        Log::Warning("Refused to open the address \"{0}\": only http, https and mailto open",
                     address);
        return false;
    }
    // The address stays one argument, and having passed IsAllowed it begins with a scheme, so it
    // cannot be read as an option.
    const std::vector<std::string> argv{"xdg-open", std::string(address)};
    const Launcher& launcher = CurrentLauncher();
    const bool started = launcher ? launcher(argv) : SpawnDesktopOpener(argv);
    if (started) Log::Info("Opened {0}", address);
    return started;
}

// Works byte by byte, so a UTF-8 "é" becomes %C3%A9, a space %20 and "&" %26.
std::string LinkOpener::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

// Encoding keeps an "&" or "?" in the subject or body from starting a new field; `to` goes in
// unchanged.
std::string LinkOpener::MailAddress(std::string_view to, std::string_view subject,
                                    std::string_view body) {
    return "mailto:" + std::string(to) + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

void LinkOpener::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

}  // namespace sc
