#pragma once
// Names of enumeration values for logs and data files, declared once per enumeration:
//
//     enum class GameState { Loading, CutScene, Playing };
//     SC_ENUM_NAMES(GameState, Loading, CutScene, Playing)
//
// Write the macro in the namespace of the enumeration (after the class, for a member enum).

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sc {

/// The value and name of each enumerator listed in one SC_ENUM_NAMES.
class EnumNameTable {
public:
    /// names: the enumerators as the macro writes them, "A, B, C", in the order of values.
    template <class E, std::size_t N>
    EnumNameTable(const E (&values)[N], std::string_view names) {
        for (std::size_t i = 0; i < N && !names.empty(); ++i) {
            const std::size_t comma = names.find(',');
            entries_.emplace_back(static_cast<int64_t>(values[i]), Trim(names.substr(0, comma)));
            names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        }
    }

    /// The name of value, or empty when it has none.
    std::string_view Name(int64_t value) const {
        for (const auto& [v, name] : entries_)
            if (v == value) return name;
        return {};
    }

    /// The value named name, if any.
    std::optional<int64_t> Value(std::string_view name) const {
        for (const auto& [v, n] : entries_)
            if (n == name) return v;
        return std::nullopt;
    }

private:
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    }

    std::vector<std::pair<int64_t, std::string_view>> entries_;
};

/// An enumeration that has SC_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { ScEnumNames(e) } -> std::same_as<const EnumNameTable&>;
};

/// Name of value, or empty when the value has none.
template <NamedEnum E>
std::string_view EnumName(E value) {
    return ScEnumNames(value).Name(static_cast<int64_t>(value));
}

/// The enumerator called name, if any.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = ScEnumNames(E{}).Value(name);
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
}

}  // namespace sc

#define SC_ENUM_NAMES(Enum, ...)                                                \
    [[maybe_unused]] inline const ::sc::EnumNameTable& ScEnumNames(Enum) {     \
        using enum Enum;                                                        \
        static const Enum values[] = {__VA_ARGS__};                             \
        static const ::sc::EnumNameTable table(values, #__VA_ARGS__);           \
        return table;                                                           \
    }
