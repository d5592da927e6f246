/*
 * Turns single JSON values into the leaf field types. Each parser checks the JSON kind and range
 * and returns false on a mismatch; LeafCodec pairs one with the message to report, and the
 * CodecFor overloads hand out one shared instance per type. Vectors, angles and colour arrays go
 * through ParseFloat and then ParseDouble, so the finite-number rule holds for them too.
 */
#include "platform/engine/field_codec.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace sc {
namespace {

template <class T>
class LeafCodec final : public FieldCodec {
public:
    using Parse = bool (*)(const nlohmann::json&, T&);
    LeafCodec(Parse parse, const char* expected) : parse_(parse), expected_(expected) {}

    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        // Parsers may write part of their output before failing, as with a bad third number in an
        // array, so they fill a local and the field is assigned only on success.
        T parsed{};
        if (parse_(json, parsed))
            *static_cast<T*>(value) = parsed;
        else
            reader.Error(expected_);
    }

private:
    Parse parse_;
    // Kept as a bare pointer, so the text must outlive the codec; string literals do.
    const char* expected_;
};

// The unsigned test comes first because the library also counts unsigned values as integers; read
// as int64_t, 18446744073709551615 would turn into -1.
template <class I>
bool ParseInteger(const nlohmann::json& json, I& out) {
    if (json.is_number_unsigned()) {
        const uint64_t u = json.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(u);
        return true;
    }
    if (json.is_number_integer()) {
        const int64_t i = json.get<int64_t>();
        if (i < std::numeric_limits<I>::min() || i > std::numeric_limits<I>::max()) return false;
        out = static_cast<I>(i);
        return true;
    }
    if (json.is_number_float()) {  // 3.0 written by a tool is still an integer
        const double d = json.get<double>();
        // The upper limit is written as minus the minimum because the int64_t maximum has no exact
        // double. For int, 2147483647.0 passes and 2147483648.0 fails. NaN fails the floor
        // comparison.
        if (d != std::floor(d) || d < double(std::numeric_limits<I>::min()) ||
            d >= -double(std::numeric_limits<I>::min()))
            return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

bool ParseDouble(const nlohmann::json& json, double& out) {
    if (!json.is_number()) return false;
    out = json.get<double>();
    return std::isfinite(out);
}

bool ParseFloat(const nlohmann::json& json, float& out) {
    double d;
    // The range is checked before narrowing: 1e39 is a valid double but does not fit a float.
    if (!ParseDouble(json, d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ParseBool(const nlohmann::json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool ParseString(const nlohmann::json& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

// `count` numbers of a JSON array into `out`.
bool ParseNumbers(const nlohmann::json& json, size_t count, float* out) {
    if (!json.is_array() || json.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!ParseFloat(json[i], out[i])) return false;
    return true;
}

bool ParseVec2(const nlohmann::json& json, Vec2& out) { return ParseNumbers(json, 2, &out.x); }
bool ParseVec3(const nlohmann::json& json, Vec3& out) { return ParseNumbers(json, 3, &out.x); }

bool ParseEuler(const nlohmann::json& json, Quat& out) {
    Vec3 degrees;
    if (!ParseVec3(json, degrees)) return false;
    out = Euler(degrees);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave alpha at 1, eight set it. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0
// and alpha 1.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        channels[i] = float(high * 16 + low) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Array channels are taken as written, neither divided by 255 nor clamped, so [1, 0.5, 0] is the
// counterpart of "#FF8000", nearly.
bool ParseColor(const nlohmann::json& json, Color& out) {
    if (json.is_string()) return ParseHexColor(json.get_ref<const std::string&>(), out);
    float channels[4] = {0, 0, 0, 1};
    if (!json.is_array() || (json.size() != 3 && json.size() != 4) ||
        !ParseNumbers(json, json.size(), channels))
        return false;
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// A function-local static is built on the first call, so a codec can be requested while other
// static objects are still being initialised.
const FieldCodec& CodecFor(FieldTag<bool>) {
    static const LeafCodec<bool> codec(ParseBool, "expected true or false");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<int>) {
    static const LeafCodec<int> codec(ParseInteger<int>, "expected a 32-bit integer");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<int64_t>) {
    static const LeafCodec<int64_t> codec(ParseInteger<int64_t>, "expected an integer");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<float>) {
    static const LeafCodec<float> codec(ParseFloat, "expected a number");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<double>) {
    static const LeafCodec<double> codec(ParseDouble, "expected a number");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<std::string>) {
    static const LeafCodec<std::string> codec(ParseString, "expected a string");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<Vec2>) {
    static const LeafCodec<Vec2> codec(ParseVec2, "expected [x, y]");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<Vec3>) {
    static const LeafCodec<Vec3> codec(ParseVec3, "expected [x, y, z]");
    return codec;
}
// A rotation is always three angles; four quaternion components fail the length check in
// ParseNumbers and get this message.
const FieldCodec& CodecFor(FieldTag<Quat>) {
    static const LeafCodec<Quat> codec(ParseEuler, "expected Euler angles [x, y, z] in degrees");
    return codec;
}
const FieldCodec& CodecFor(FieldTag<Color>) {
    static const LeafCodec<Color> codec(ParseColor, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
    return codec;
}

}  // namespace sc
