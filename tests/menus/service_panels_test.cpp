/*
 * Checks the profile form's parsing and saving rules and the made-up player names for the
 * leaderboard. The profile tests feed raw text to the parsing and cleaning helpers, then call Save
 * on a plain GameData record and look at both the returned message and the fields. An empty
 * message means the save went through. The name test draws from the shipped lists with a fixed
 * random seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include "menus/made_up_players.h"
#include "menus/player_profile.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

TEST(PlayerProfile, AgeIsAWholeNumberOrRefusedKeepingTheStoredValue) {
    struct Case {
        const char* text;
        std::optional<int> age;
    };
    // Blank text counts as age 0 and is not refused. Digits too long for an int are capped at 120,
    // while a sign is refused, even a plus.
    for (const Case& c : std::initializer_list<Case>{{"", 0},
                                                     {"  ", 0},
                                                     {"17", 17},
                                                     {" 42 ", 42},
                                                     {"0099", 99},
                                                     {"99999999999999999999", 120},
                                                     {"12.5", std::nullopt},
                                                     {"-3", std::nullopt},
                                                     {"ten", std::nullopt},
                                                     {"1e3", std::nullopt},
                                                     {"+5", std::nullopt}}) {
        EXPECT_EQ(PlayerProfile::ParseAge(c.text), c.age) << c.text;
    }
    GameData data;
    data.player_name = "Kim";
    data.age = 30;
    // The name "Lee" is valid, yet it must not be stored either: a refused age leaves the whole
    // record as it was.
    EXPECT_EQ(PlayerProfile::Save(data, "Lee", "thirty", true), "Age must be a whole number");
    EXPECT_EQ(data.player_name, "Kim");
    EXPECT_EQ(data.age, 30);
    EXPECT_FALSE(data.onceingame);

    EXPECT_EQ(PlayerProfile::Save(data, "", "", true), "");
    EXPECT_EQ(data.player_name, "Default");
    EXPECT_EQ(data.age, 0);
    EXPECT_TRUE(data.onceingame);
    EXPECT_EQ(PlayerProfile::Save(data, "Lee", "31", false), "") << "cancel stores the defaults";
    EXPECT_EQ(data.player_name, "Default");
}

TEST(PlayerProfile, NamesStayValidUtf8OfBoundedLength) {
    EXPECT_EQ(PlayerProfile::CleanName("  Zoë  "), "Zoë");
    // The literal is split before "b" because a hex escape would otherwise take the b as another
    // digit.
    EXPECT_EQ(PlayerProfile::CleanName("a\xff\xc0\x80\xed\xa0\x80" "b\x01\n"), "ab");
    EXPECT_EQ(PlayerProfile::CleanName("\xe6\x97\xa5"), "\xe6\x97\xa5");
    EXPECT_EQ(PlayerProfile::CleanName("\xe6\x97"), "Default") << "a cut sequence is dropped";
    EXPECT_EQ(PlayerProfile::CleanName(std::string(500, 'x')), std::string(24, 'x'));
}

TEST(MadeUpPlayers, NamesComeFromTheListsAndEmptyListsGiveEmptyParts) {
    std::mt19937 random(7);
    Log::Capture quiet;
    const LeaderBoardNames names = LeaderBoardNames::Load("menus/leaderboard_names.json");
    ASSERT_FALSE(names.PlayerFirstNames.empty());
    const std::vector<std::string> players = MadeUpPlayers(names, 50, random);
    ASSERT_EQ(players.size(), 50u);
    for (const std::string& player : players) {
        const std::size_t blank = player.find(' ');
        ASSERT_NE(blank, std::string::npos);
        EXPECT_NE(std::find(names.PlayerFirstNames.begin(), names.PlayerFirstNames.end(),
                            player.substr(0, blank)),
                  names.PlayerFirstNames.end());
    }
    LeaderBoardNames empty;
    // With no names to pick from, each entry is just the separating blank, and the count asked for
    // is still met.
    EXPECT_EQ(MadeUpPlayers(empty, 2, random), (std::vector<std::string>{" ", " "}));
    EXPECT_TRUE(LeaderBoardNames::Load("menus/missing.json").PlayerLastNames.empty());
}

}  // namespace
}  // namespace sc
