/*
 * Turns a format string and its arguments into text, in C# notation. Substitute scans the format
 * once, has ParseHole read each hole and calls the append function of the chosen argument, which
 * writes straight into the output; padding is then worked out from what was added. The number
 * writers share ParseSpec, so a pattern it does not know gives the default form instead of a
 * failure. No state is kept between calls.
 */
#include "platform/engine/format.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <cmath>
#include <optional>

namespace sc::format_detail {
namespace {

// A parsed pattern: its letter (upper case) and digit count, or nothing when absent or unknown.
struct Spec {
    char kind = 0;
    int digits = 0;
};

// Reads a letter in either case and an optional count, so "f1" gives {'F', 1}. The count must run
// to the end of the pattern and be at most 99: "F1x", "F100" and "X2" all give kind 0, which the
// callers treat as no pattern.
Spec ParseSpec(std::string_view pattern) {
    if (pattern.empty()) return {};
    char kind = pattern[0];
    if (kind >= 'a' && kind <= 'z') kind = static_cast<char>(kind - 'a' + 'A');
    if (kind != 'F' && kind != 'D') return {};
    int digits = kind == 'F' ? 2 : 0;  // "F" alone means two decimals
    if (pattern.size() > 1) {
        const auto [end, error] = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), digits);
        if (error != std::errc() || end != pattern.data() + pattern.size() || digits > 99) return {};
    }
    return {kind, digits};
}

template <class T>
void AppendChars(std::string& out, T value, auto... options) {
    // The error code of to_chars is not looked at, so the buffer has to hold the longest result:
    // the largest double with F99 takes a sign, 309 digits, a point and 99 decimals, 410
    // characters. Check this size before raising the limit in ParseSpec.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, options...);
    out.append(buffer, result.ptr);
}

// value with a fixed number of decimals, rounded from its exact binary value with halves away
// from zero (0.125 -> "0.13"), as C# rounds them.
void AppendFixed(std::string& out, double value, int decimals) {
    // A half lies exactly between two results only when value has decimals + 1 binary digits
    // after the point; a nudge of one unit in the last place then rounds it outward.
    const double scaled = std::ldexp(value, decimals + 1);
    // -2.5 with no decimals scales to -5, an odd whole number, so it is a tie: to_chars alone
    // would round it to the even -2, while the nudged value prints as -3. An even or fractional
    // scaled value is no tie and is left as it is.
    if (std::fabs(std::fmod(scaled, 2.0)) == 1.0)
        value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    AppendChars(out, value, std::chars_format::fixed, decimals);
}

// The shortest digits that read back as value, placed the way C# places them: fixed notation
// unless the decimal exponent is below -4 or reaches maxFixedExponent, then "1.5E+20".
template <class T>
void AppendReal(std::string& out, T value, std::string_view specText, int maxFixedExponent) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Only F changes how a real number prints; D falls through to the shortest form.
    if (const Spec pattern = ParseSpec(specText); pattern.kind == 'F') {
        AppendFixed(out, static_cast<double>(value), pattern.digits);
        return;
    }
    std::string scientific;  // "-d.ddde+XX"
    AppendChars(scientific, value, std::chars_format::scientific);
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    // from_chars accepts a minus but no plus, so the plus is stepped over: "e+20" is read as 20,
    // "e-05" as -5.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    if (exponent < -4 || exponent >= maxFixedExponent) {
        scientific[e] = 'E';
        out += scientific;
        return;
    }
    const bool negative = scientific[0] == '-';
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    if (digits.size() > 1) digits.erase(1, 1);  // drop the point
    if (negative) out += '-';
    if (exponent < 0) {
        out += "0.";
        // One zero fewer than the size of the exponent: 0.05 is "5e-02", so a single zero goes
        // between the point and the 5.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return;
    }
    // Count of digits before the point. 1234.5 has exponent 3 and digits "12345", so four go in
    // front and "5" follows; 1500 has only "15" for its four places and gets two zeros.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
    } else {
        out.append(digits, 0, whole);
        out += '.';
        out.append(digits, whole);
    }
}

template <class T>
void AppendInteger(std::string& out, T value, std::string_view specText) {
    const Spec pattern = ParseSpec(specText);
    std::string digits;
    AppendChars(digits, value);
    const bool negative = digits[0] == '-';
    if (negative) out += '-';
    // The sign is already written and does not count towards the padding, so -7 with D3 becomes
    // "-007". F adds decimals that are plain zeros: 5 with F2 is "5.00".
    const std::size_t length = digits.size() - (negative ? 1 : 0);
    if (pattern.kind == 'D' && static_cast<std::size_t>(pattern.digits) > length)
        out.append(static_cast<std::size_t>(pattern.digits) - length, '0');
    out.append(digits, negative ? 1 : 0);
    if (pattern.kind == 'F' && pattern.digits > 0) {
        out += '.';
        out.append(static_cast<std::size_t>(pattern.digits), '0');
    }
}

struct Hole {
    std::size_t index = 0;
    int width = 0;
    std::string_view pattern;
};

// The inside of "{...}": index[,width][:pattern].
std::optional<Hole> ParseHole(std::string_view text) {
    Hole hole;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        hole.pattern = text.substr(colon + 1);
        text = text.substr(0, colon);
    }
    const std::size_t comma = text.find(',');
    const std::string_view index = text.substr(0, comma);
    const char* end = index.data() + index.size();
    // The number must fill the whole index part, so "{}", "{ 0}" and "{name}" are not holes and
    // Substitute prints them as written.
    if (auto r = std::from_chars(index.data(), end, hole.index); r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    if (comma != std::string_view::npos) {
        std::string_view width = text.substr(comma + 1);
        while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
        const char* widthEnd = width.data() + width.size();
        // A width beyond 1000 either way makes the hole invalid, which bounds the padding one hole
        // can ask for.
        if (auto r = std::from_chars(width.data(), widthEnd, hole.width);
            r.ec != std::errc() || r.ptr != widthEnd || hole.width > 1000 || hole.width < -1000)
            return std::nullopt;
    }
    return hole;
}

}  // namespace

void AppendBool(std::string& out, bool value) { out += value ? "True" : "False"; }

void AppendSigned(std::string& out, long long value, std::string_view pattern) {
    AppendInteger(out, value, pattern);
}

void AppendUnsigned(std::string& out, unsigned long long value, std::string_view pattern) {
    AppendInteger(out, value, pattern);
}

// A float switches to the exponent form from 1E+09 up, a double only from 1E+17: one thousand
// million prints as "1E+09" here and as "1000000000" through AppendDouble.
void AppendFloat(std::string& out, float value, std::string_view pattern) {
    AppendReal(out, value, pattern, 9);
}

void AppendDouble(std::string& out, double value, std::string_view pattern) {
    AppendReal(out, value, pattern, 17);
}

void AppendVector(std::string& out, std::span<const float> components, std::string_view pattern,
                  std::string_view defaultSpec) {
    out += '(';
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) out += ", ";
        AppendFloat(out, components[i], pattern.empty() ? defaultSpec : pattern);
    }
    out += ')';
}

std::string Substitute(std::string_view format, std::span<const Arg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Tested before holes, so "{{0}}" prints "{0}" and no argument is looked up.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        const std::size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
        const auto hole = close == std::string_view::npos
                              ? std::nullopt
                              : ParseHole(format.substr(i + 1, close - i - 1));
        // Only the brace is copied and the scan goes on right behind it, so a valid hole further
        // along is still filled: "{x {0}" with 7 prints "{x 7".
        if (!hole || hole->index >= args.size()) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t start = out.size();
        args[hole->index].append(out, args[hole->index].value, hole->pattern);
        const std::size_t written = out.size() - start;
        // With 12 in the hole, width 5 inserts three spaces in front and -5 appends three; longer
        // text is not cut.
        const auto width = static_cast<std::size_t>(std::abs(hole->width));
        if (written < width) {
            if (hole->width > 0) out.insert(start, width - written, ' ');
            else out.append(width - written, ' ');
        }
        i = close + 1;
    }
    return out;
}

}  // namespace sc::format_detail

namespace sc {

std::string LocalDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills this function's own tm, so calls from different threads do not overwrite
    // each other's result.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace sc
