/*
 * Checks the text that Format makes of each kind of value, how it reads holes and braces, and the
 * conversion between enum values and their names. The types declared first cover the different
 * ways a value can print: by its enum name, by its number or by its own ToString. Each table calls
 * Format while it is built, and a loop then compares the results.
 */
#include "platform/engine/format.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace sc {

// The jump to 7 leaves values without a name, which the tests use for the fallback to a number.
enum class Weather { Sunny, Rainy, Foggy = 7 };
SC_ENUM_NAMES(Weather, Sunny, Rainy, Foggy)

struct Garage {
    enum Door { Open, Shut };
};
SC_ENUM_NAMES(Garage::Door, Open, Shut)

enum class Unnamed : uint8_t { A, B };

struct Badge {
    std::string ToString() const { return "gold"; }
};

namespace {

TEST(Format, ValuesPrintAsTheGameExpects) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // Without a pattern a number prints the shortest digits that read back as the same value of
    // its own type. 123456789.0f is stored as 123456792; its shortest digits are 12345679, and a
    // zero fills the last place. With F1, 0.35f gives 0.3 because it is stored slightly below
    // 0.35, while 0.25f is an exact half and goes up to 0.3. D3 counts digits without the sign, so
    // -7 becomes -007. Quat takes its first argument as the component printed last.
    const Case cases[] = {
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0} {1} {2} {3}", 0.1f, 3.0f, 2.5, 1.0 / 3), "0.1 3 2.5 0.3333333333333333"},
        {Format("{0} {1}", 1.0f / 3, -0.0001f), "0.33333334 -0.0001"},
        {Format("{0} {1} {2}", 1e-5, 123456789.0f, 1e17), "1E-05 123456790 1E+17"},
        {Format("{0} {1} {2}", 1e16, 2.5e9f, -12.75), "10000000000000000 2.5E+09 -12.75"},
        {Format("{0} {1} {2}", std::numeric_limits<float>::infinity(), -HUGE_VAL, NAN),
         "Infinity -Infinity NaN"},
                // Rounded from the exact binary value: 2.675 is stored a little below, 2.005f above.
        {Format("{0:F2} {1:F2} {2:f3} {3:F}", 2.675, 2.005f, 1.0f, 7), "2.67 2.01 1.000 7.00"},
        // Exact halves round away from zero.
        {Format("{0:F0} {1:F0} {2:F2} {3:F1}", 2.5, -0.5f, 0.125, Vec3(0.25f, -0.25f, 0.35f)),
         "3 -1 0.13 (0.3, -0.3, 0.3)"},
        {Format("{0} {1:D3} {2:D3} {3}", -42, 7, -7, uint64_t(18446744073709551615u)),
         "-42 007 -007 18446744073709551615"},
        {Format("{0} {1} {2}", Weather::Rainy, Weather::Foggy, static_cast<Weather>(3)),
         "Rainy Foggy 3"},
        {Format("{0} {1}", Garage::Shut, Unnamed::B), "Shut 1"},
        {Format("{0}{1}{2}", std::string("car"), std::string_view("_"), "red"), "car_red"},
        {Format("[{0}] {1}", static_cast<const char*>(nullptr), 'x'), "[] x"},
        {Format("{0} {1}", Vec3(1, -2.5f, 0.333f), Vec2(0.5f, 4)), "(1.00, -2.50, 0.33) (0.50, 4.00)"},
        {Format("{0:F1}", Vec3(1, 2, 3)), "(1.0, 2.0, 3.0)"},
        {Format("{0}", Quat(1, 0, 0, 0)), "(0.00000, 0.00000, 0.00000, 1.00000)"},
        {Format("{0}", Badge{}), "gold"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, HolesBracesAndMistakes) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // A positive width pads on the left and a negative one on the right. Doubled braces print as
    // single ones, so {{0}} isn't a hole.
    const Case cases[] = {
        {Format("{1} before {0}, {1} again", "a", "b"), "b before a, b again"},
        {Format("{{0}} is {0}", 5), "{0} is 5"},
        {Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]"},
        {Format("no holes"), "no holes"},
        {Format("{2} {x} {0", 1), "{2} {x} {0"},  // holes naming nothing print as written
        {Format("lone } and { brace", 1), "lone } and { brace"},
        {Format("{0:Q7}", 1.5f), "1.5"},  // an unknown pattern is ignored
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(EnumNames, NamesAndValuesBothWays) {
    EXPECT_EQ(EnumName(Weather::Foggy), "Foggy");
    // The value 2 lies between Rainy (1) and Foggy (7). EnumName returns an empty text for it,
    // where Format would print the number.
    EXPECT_EQ(EnumName(static_cast<Weather>(2)), "");
    EXPECT_EQ(ParseEnum<Weather>("Rainy"), Weather::Rainy);
    EXPECT_EQ(ParseEnum<Garage::Door>("Open"), Garage::Open);
    // An unknown name gives no value, so it can't be confused with Sunny, which is 0.
    EXPECT_EQ(ParseEnum<Weather>("Snowy"), std::nullopt);
}

}  // namespace
}  // namespace sc
