/*
 * Checks the JSON form of the progress record in both directions: a filled record is written to
 * text, read back and compared, and hand-written texts are read over the same record to see what
 * survives. Read changes a record in place and returns how well it went, so the tests look at the
 * result code together with the fields. Everything() is the common starting point and builds a
 * fresh record on each call, so nothing one test changes reaches another.
 */
#include "save/game_data_json.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "save_test.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;
using ReadResult = GameDataJson::ReadResult;

// A record in which every field differs from a default-made one.
GameData Everything() {
    // The order of the Set calls is part of the data. Tables are written in insertion order, so
    // City before Desert gives the keys [2,0], and Level_3 before Level_1 comes out that way round
    // too. A test below compares these pieces of text literally and fails if the lines are sorted.
    GameData d;
    d.LevelToLoad.Set(Env::City, 4);
    d.LevelToLoad.Set(Env::Desert, 2);
    d.UnlockedLevelIndex.Set(Env::Beach, 7);
    d.LevelCount.Set(Env::Desert, 10);
    d.LevelCount.Set(Env::None, 0);
    d.EnvironmentUnlocked.Set(Env::Beach, 1);
    d.EnvironmentUnlockViaAds.Set(Env::City, true);
    d.EnvironmentUnlockViaAds.Set(Env::Desert, false);
    d.TotalStarScore.GetOrAdd(Env::Beach).LevelScore.Set("Level_3", 3);
    d.TotalStarScore.GetOrAdd(Env::Beach).LevelScore.Set("Level_1", 1);
    // GetOrAdd is called here only for its side effect: the Desert gets an entry whose score table
    // is empty, which must be written as three empty arrays and not left out.
    d.TotalStarScore.GetOrAdd(Env::Desert);
    d.cash = 123456;
    d.SelectedEnvironment = Env::City;
    d.currentlySelectedCarIndex = 3;
    d.browsingCarIndex = 2;
    d.lastLoginDay = 31;
    d.lastLoginMonth = 12;
    d.lastLoginYear = 2024;
    d.DailyReward = 6;
    d.DoubleRewardClaimed = true;
    d.TargetUnlockViaAdsCounter = -1;
    d.CurrentUnlockViaAdsCounter = 1;
    d.TodayRewardClaimed = true;
    d.onceingame = true;
    d.iscarlocked = {false, true, false, true};
    d.ispaintlocked = {true, false};
    d.ismusic = true;
    d.issound = true;
    d.music_slider = 0.8f;
    d.sound_slider = 0.33f;
    // A letter outside ASCII, quotes and a backslash make the round trip depend on correct
    // escaping and UTF-8 handling.
    d.player_name = "Zoë \"Z\" \\ 1";
    d.age = 41;
    d.male = true;
    d.female = true;
    return d;
}

TEST(GameDataJsonTest, EveryMemberReadsBackAsItWasWritten) {
    const GameData written = Everything();
    const std::string text = GameDataJson::Write(written);
    GameData read;
    // Without this check the comparison after the read would prove nothing, since a default-made
    // record equal to the written one would pass even if Read did no work.
    ASSERT_FALSE(read == written);
    ASSERT_EQ(GameDataJson::Read(text, "GameData.json", read), ReadResult::Whole);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(GameDataJson::Write(read), text);
}

TEST(GameDataJsonTest, TheFileListsTheFieldsInDeclarationOrderInTheirJsonForms) {
    const std::string text = GameDataJson::Write(Everything());
    // ordered_json keeps members as they stand in the text. The plain json type sorts them by
    // name, which would hide a wrong order.
    const auto file = nlohmann::ordered_json::parse(text);
    std::vector<std::string> members;
    for (const auto& [key, value] : file.items()) members.push_back(key);
    EXPECT_THAT(members,
                testing::ElementsAre(
                    "LevelToLoad", "UnlockedLevelIndex", "LevelCount", "EnvironmentUnlocked",
                    "EnvironmentUnlockViaAds", "TotalStarScore", "cash", "SelectedEnvironment",
                    "currentlySelectedCarIndex", "browsingCarIndex", "lastLoginDay", "lastLoginMonth",
                    "lastLoginYear", "DailyReward", "DoubleRewardClaimed", "TargetUnlockViaAdsCounter",
                    "CurrentUnlockViaAdsCounter", "TodayRewardClaimed", "onceingame", "iscarlocked",
                    "ispaintlocked", "ismusic", "issound", "music_slider", "sound_slider",
                    "player_name", "age", "male", "female"));
    EXPECT_EQ(text.find('\n'), std::string::npos) << "written without indentation";
    EXPECT_THAT(text, testing::StartsWith(
                          R"({"LevelToLoad":{"_keyValues":[2,0],"_keys":[2,0],"_values":[4,2]},)"));
    EXPECT_THAT(text, testing::HasSubstr(
                          R"("TotalStarScore":{"_keyValues":[1,0],"_keys":[1,0],"_values":[)"
                          R"({"LevelScore":{"_keyValues":["Level_3","Level_1"],"_keys":["Level_3","Level_1"],"_values":[3,1]}},)"
                          R"({"LevelScore":{"_keyValues":[],"_keys":[],"_values":[]}}]},)"));
    EXPECT_THAT(text, testing::HasSubstr(R"("SelectedEnvironment":2,)"));
    EXPECT_THAT(text, testing::HasSubstr(R"("iscarlocked":[false,true,false,true],)"));
    // Neither 0.8f nor 0.33f is exact in binary. The short forms are expected, not the digits that
    // appear when the float is widened to double.
    EXPECT_THAT(text, testing::HasSubstr(R"("music_slider":0.8,"sound_slider":0.33,)"));
}

TEST(GameDataJsonTest, MembersTheFileLacksKeepTheirValues) {
    GameData data = Everything();
    // An absent member and an empty one differ: ispaintlocked is given as [] and loses its two
    // entries, while iscarlocked is not mentioned and keeps its four.
    ASSERT_EQ(GameDataJson::Read(R"({"cash": 5, "ispaintlocked": []})", "GameData.json", data),
              ReadResult::Whole);
    GameData expected = Everything();
    expected.cash = 5;
    expected.ispaintlocked.clear();
    EXPECT_TRUE(data == expected);
}

TEST(GameDataJsonTest, BadFilesAreReportedAndReadAsFarAsTheyGo) {
    Log::Capture log;
    struct Case {
        const char* text;
        ReadResult result;
        int cash;  // after reading over Everything()
    };
    // Unparsable text changes nothing, even when a good "cash": 5 comes before the error. With a
    // well-formed object the good members are taken and the bad ones skipped: "age": "old" leaves
    // 41 while cash becomes 5. 9999999999 is valid JSON but exceeds the 32-bit limit of
    // 2147483647, so cash alone is refused, whereas 1e400 is beyond a double and spoils the whole
    // text.
    const Case cases[] = {
        {"", ReadResult::Unparsable, 123456},
        {R"({"cash": 5)", ReadResult::Unparsable, 123456},
        {"[1, 2]", ReadResult::Unparsable, 123456},
        {R"({"cash": 5, "age": "old"})", ReadResult::WithProblems, 5},
        {R"({"cash": 5, "fuel": 3})", ReadResult::Whole, 5},  // a later version's member
        {R"({"cash": 1e400})", ReadResult::Unparsable, 123456},
        {R"({"cash": 5, "age": -45e9999})", ReadResult::Unparsable, 123456},
        {R"({"cash": 5, "iscarlocked": [true, 1]})", ReadResult::WithProblems, 5},
        {R"({"cash": 9999999999})", ReadResult::WithProblems, 123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameData data = Everything();
        EXPECT_EQ(GameDataJson::Read(c.text, "GameData.json", data), c.result);
        EXPECT_EQ(data.cash, c.cash);
        EXPECT_EQ(data.age, 41);
    }
    EXPECT_THAT(log.lines(), testing::Contains("Template GameData.json: /age: expected a 32-bit integer"));
}

TEST(GameDataJsonTest, AnUnknownSelectedEnvironmentReadsAsTheDesert) {
    Log::Capture log;
    GameData data = Everything();
    EXPECT_EQ(GameDataJson::Read(R"({"SelectedEnvironment": 7})", "GameData.json", data),
              ReadResult::WithProblems);
    EXPECT_EQ(data.SelectedEnvironment, Env::Desert);
    // Moves the record off the Desert again, so the second read starts from a value it has to
    // change. It also shows that an environment may be given by name, although Write puts out the
    // number.
    data.SelectedEnvironment = Env::City;
    EXPECT_EQ(GameDataJson::Read(R"({"SelectedEnvironment": "Beach"})", "GameData.json", data),
              ReadResult::Whole);
    EXPECT_EQ(data.SelectedEnvironment, Env::Beach);
}

}  // namespace
}  // namespace sc::test
