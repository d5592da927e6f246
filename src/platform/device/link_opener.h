#pragma once
// Opens a web page or a mail in the desktop's own application. The address goes to the opener
// ("xdg-open") as one argument of an argument vector, never through a shell, and only http,
// https and mailto addresses are opened: anything else is refused with a log line. Main thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class LinkOpener {
public:
    /// Starts a program from its argument vector (argv[0] the program); true when started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// Opens `address` when it is allowed; true when the opener was started.
    static bool Open(std::string_view address);
    /// An http or https address with a host, or a mailto address, free of blanks and control
    /// characters.
    static bool IsAllowed(std::string_view address);

    /// "mailto:" + to + "?subject=" + subject + "&body=" + body, the texts percent-encoded.
    static std::string MailAddress(std::string_view to, std::string_view subject,
                                   std::string_view body);
    /// Every byte but letters, digits and "-._~" as %XX (a blank is "%20").
    static std::string PercentEncode(std::string_view text);

    /// Replaces the launcher (tests, headless runs); an empty one restores the desktop's.
    static void SetLauncher(Launcher launcher);
};

}  // namespace sc
