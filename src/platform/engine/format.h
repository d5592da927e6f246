#pragma once
// Text with numbered holes, filled the way the game's C# origins print values:
//
//     Format("Coins: {0}, boost {1:F1}, at {2}", 12, 0.25f, Vec3(1, 2, 3))
//         -> "Coins: 12, boost 0.3, at (1.00, 2.00, 3.00)"
//
// A hole is {index[,width][:pattern]}; a negative width pads on the right; "{{" and "}}" print a
// brace. Specs: F<n> fixed decimals for numbers and vectors, D<n> zero-padded integers.
// Booleans print "True"/"False"; floats the shortest text that reads back the same value ("0.1");
// enumerations their SC_ENUM_NAMES name, else their number; Vec2/Vec3 "(x, y, z)" with 2 decimals;
// Quat "(x, y, z, w)" with 5; any type with a ToString() member through it. A hole that names no
// argument is printed as written.

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/enum_names.h"
#include "platform/engine/math.h"

namespace sc {
namespace format_detail {

struct Arg {
    const void* value;
    void (*append)(std::string& out, const void* value, std::string_view pattern);
};

void AppendBool(std::string& out, bool value);
void AppendSigned(std::string& out, long long value, std::string_view pattern);
void AppendUnsigned(std::string& out, unsigned long long value, std::string_view pattern);
void AppendFloat(std::string& out, float value, std::string_view pattern);
void AppendDouble(std::string& out, double value, std::string_view pattern);
void AppendVector(std::string& out, std::span<const float> components, std::string_view pattern,
                  std::string_view defaultSpec);
std::string Substitute(std::string_view format, std::span<const Arg> args);

template <class T>
void AppendValue(std::string& out, const T& value, std::string_view pattern) {
    if constexpr (std::is_same_v<T, bool>) {
        AppendBool(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (const std::string_view name = EnumName(value); !name.empty()) {
                out += name;
                return;
            }
        }
        AppendValue(out, +static_cast<std::underlying_type_t<T>>(value), pattern);
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendSigned(out, value, pattern);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUnsigned(out, value, pattern);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value, pattern);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value), pattern);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (value) out += value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        const float xy[] = {value.x, value.y};
        AppendVector(out, xy, pattern, "F2");
    } else if constexpr (std::is_same_v<T, Vec3>) {
        const float xyz[] = {value.x, value.y, value.z};
        AppendVector(out, xyz, pattern, "F2");
    } else if constexpr (std::is_same_v<T, Quat>) {
        const float xyzw[] = {value.x, value.y, value.z, value.w};
        AppendVector(out, xyzw, pattern, "F5");
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string_view>; }) {
        out += std::string_view(value.ToString());
    } else {
        static_assert(!sizeof(T), "Format: this type has no text form; give it ToString()");
    }
}

template <class T>
void AppendErased(std::string& out, const void* value, std::string_view pattern) {
    AppendValue(out, *static_cast<const T*>(value), pattern);
}

}  // namespace format_detail

/// format with each {i} replaced by the i-th argument; see the top of this file.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<format_detail::Arg, sizeof...(Args)> list{
        format_detail::Arg{&args, &format_detail::AppendErased<Args>}...};
    return format_detail::Substitute(format, list);
}

/// The local date and time as logs print it: "12/24/2026 17:05:09".
std::string LocalDateTime();

}  // namespace sc
