/*
 * Checks the parsers that turn command-line text into a level choice, a scripted press and a frame
 * size. Each returns an optional: accepted text is compared field by field, and malformed text
 * must give an empty result. No engine is started, because the parsers work on the text alone.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace sc {
namespace {

TEST(CommandLine, LevelChoices) {
    // Rows marked invalid carry placeholder values for the environment and number; the loop moves
    // on before comparing them.
    struct {
        const char* text;
        bool valid;
        GameplayEnvironment environment;
        int number;
    } const cases[] = {
        {"Desert:1", true, GameplayEnvironment::Desert, 1},
        {"City:10", true, GameplayEnvironment::City, 10},
        {"None:1", false, {}, 0},  {"Beach:0", false, {}, 0}, {"Beach:-2", false, {}, 0},
        {"Beach", false, {}, 0},   {"beach:1", false, {}, 0}, {"Beach:1x", false, {}, 0},
    };
    for (const auto& c : cases) {
        const auto choice = ParseLevelChoice(c.text);
        ASSERT_EQ(choice.has_value(), c.valid) << c.text;
        if (!choice) continue;
        EXPECT_EQ(choice->environment, c.environment) << c.text;
        EXPECT_EQ(choice->number, c.number) << c.text;
    }
}

TEST(CommandLine, ScriptedPresses) {
    const auto press = ParseScriptedPress("GameManager.pause_game@5.5");
    ASSERT_TRUE(press);
    EXPECT_EQ(press->component, "GameManager");
    EXPECT_EQ(press->operation, "pause_game");
    EXPECT_EQ(press->seconds, 5.5);
    // Without an equals sign the argument is absent, which differs from the empty argument checked
    // below.
    EXPECT_FALSE(press->argument);
    const auto withValue = ParseScriptedPress("Inputs.gas_input=true@4.5");
    ASSERT_TRUE(withValue);
    EXPECT_EQ(withValue->component, "Inputs");
    EXPECT_EQ(withValue->operation, "gas_input");
    EXPECT_EQ(withValue->argument, "true");
    EXPECT_EQ(withValue->seconds, 4.5);
    EXPECT_EQ(ParseScriptedPress("Profile.SetName=a@b.c@2")->argument, "a@b.c");
    EXPECT_EQ(ParseScriptedPress("Profile.SetName=@2")->argument, "");
    // A press needs a component, an operation and a finite, non-negative time, with or without an
    // argument.
    for (const char* bad : {"pause_game@5", ".pause_game@5", "GameManager.@5", "GameManager.x",
                            "GameManager.x@-1", "GameManager.x@soon", "GameManager.x@inf",
                            "Inputs.=true@1"})
        EXPECT_FALSE(ParseScriptedPress(bad)) << bad;
}

TEST(CommandLine, FrameSizes) {
    EXPECT_EQ(ParseFrameSize("1280x720"), (std::pair{1280, 720}));
    EXPECT_EQ(ParseFrameSize("1X1"), (std::pair{1, 1}));
    // Both sides must be whole positive numbers with nothing around or inside them, and 20000 is
    // over the accepted size.
    for (const char* bad :
         {"1280", "0x720", "1280x0", "-5x5", "x720", "1280x", "20000x10", "12 80x720", "axb"})
        EXPECT_FALSE(ParseFrameSize(bad)) << bad;
}

}  // namespace
}  // namespace sc
