/*
 * Turns the text typed into the profile form into values fit for the progress record. Save is the
 * entry point: it checks the age first, then cleans the name, and writes only when both are ready.
 * Name cleaning walks the text one UTF-8 sequence at a time, so the length limit counts code
 * points, not bytes.
 */
#include "menus/player_profile.h"

namespace sc {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned min = 0, value = 0;
    if (lead < 0x80) return 1;
    // Leads 0xc0 and 0xc1 could only begin overlong forms, and those above 0xf4 only values past
    // the Unicode range, so they fall through to 0.
    if (lead >= 0xc2 && lead <= 0xdf) length = 2, min = 0x80, value = lead & 0x1f;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, min = 0x800, value = lead & 0x0f;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, min = 0x10000, value = lead & 0x07;
    else return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: c3 a9 starts with value 3 and gives 3 * 64 + 41 =
        // 233, which is U+00E9.
        value = (value << 6) | (byte(i + k) & 0x3f);
    }
    // The minimum catches overlong forms the lead byte lets through: e0 80 80 decodes to 0, below
    // 0x800.
    if (value < min || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string PlayerProfile::CleanName(std::string_view text) {
    text = Trimmed(text);
    std::string name;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < kMaxNameCharacters;) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Skips a single byte, so a valid character right after a broken one is still found.
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        if (length > 1 || (lead >= 0x20 && lead != 0x7f)) {
            name.append(text.substr(i, length));
            ++characters;
        }
        i += length;
    }
    // A second trim is needed: the cut at the limit or a dropped control character can leave a
    // blank at the end.
    name = std::string(Trimmed(name));
    return name.empty() ? "Default" : name;
}

std::optional<int> PlayerProfile::ParseAge(std::string_view text) {
    text = Trimmed(text);
    int age = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capping at every digit keeps the sum from overflowing however long the text is: "999"
        // goes 9, 99, 120, and the next step is at most 1209 before the cap.
        age = std::min(kMaxAge, age * 10 + (c - '0'));
    }
    return age;
}

std::string PlayerProfile::Save(GameData& data, std::string_view name, std::string_view age,
                                bool keep) {
    if (!keep) {
        data.player_name = "Default";
        data.age = 0;
    } else {
        const std::optional<int> years = ParseAge(age);
        // Returns before anything is written, so a refused age does not leave a new name behind.
        if (!years) return kAgeRefused;
        data.player_name = CleanName(name);
        data.age = *years;
    }
    data.onceingame = true;
    return "";
}

}  // namespace sc
