/*
 * Exercises PlayerPrefs against a prefs.json in a temporary folder, with Reload standing in for a
 * restart of the game. Values live in memory until Save writes them, so what was set after the
 * last Save is gone after Reload. The tests cover typed lookups with fallbacks, the saved text,
 * and recovery from damaged files.
 */
#include "platform/engine/prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "temp_dir.h"

namespace sc {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() {
        // The folder must be set before Reload, so that values held from elsewhere are dropped and
        // the next access reads from here.
        DataFolder::SetOverride(dir_.path());
        PlayerPrefs::Reload();
    }
    ~PlayerPrefsTest() override {
        // Drops this test's values before the override is lifted, so they cannot reach the next
        // test. dir_ is still alive here, as members are destroyed after this body.
        PlayerPrefs::Reload();
        DataFolder::SetOverride({});
    }
    std::filesystem::path file() const { return dir_ / "prefs.json"; }

    test::TempDir dir_;
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirType) {
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");

    // Missing keys and keys of another type give the fallback.
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    // The types are kept apart: a float is not converted to an int, or an int to a float.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("coins", "none"), "none");

    PlayerPrefs::SetString("coins", "many");  // a new type replaces the old value
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, SaveWritesWhatTheNextRunReads) {
    // With no changes Save succeeds without creating a file.
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing to write yet
    EXPECT_FALSE(FileExists(file()));

    PlayerPrefs::SetInt("best", -12);
    PlayerPrefs::SetFloat("sensitivity", 0.1f);
    PlayerPrefs::SetString("car", "Röd \"bil\"");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Reload();

    EXPECT_EQ(PlayerPrefs::GetInt("best"), -12);
    EXPECT_EQ(PlayerPrefs::GetFloat("sensitivity"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("car"), "Röd \"bil\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // The number is written with the fewest digits that restore the float, not as
    // 0.10000000149011612.
    EXPECT_THAT(ReadAllText(file()).value_or(""), HasSubstr("\"float\": 0.1\n"));

    PlayerPrefs::SetString("typed", "\xff\xfe broken text");  // never throws while saving
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, UnreadableFilesAreCopiedAsideAndTheGameGoesOn) {
    struct Case {
        const char* what;
        const char* text;
        bool keepsOk;  // whether the readable entry "ok" survives
    };
    // A syntax error or wrong top-level type loses the whole file, "ok" included. Otherwise bad
    // entries are dropped one by one: a string for an int, 3000000000 above the int limit of
    // 2147483647, a fraction, a bare number, a float out of range and an entry without a value.
    const Case cases[] = {
        {"not JSON", "{\"ok\": {\"int\": 1}", false},
        {"not an object", "[1, 2]", false},
        {"bad entries", R"({"ok": {"int": 1}, "a": {"int": "x"}, "b": {"int": 3000000000},
                            "c": {"int": 1.5}, "d": 4, "e": {"float": 1e300}, "f": {}})",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's copy, so it cannot satisfy the check below.
        std::filesystem::remove(dir_ / "prefs.json.corrupt");
        ASSERT_TRUE(WriteAllTextAtomic(file(), c.text));
        PlayerPrefs::Reload();
        Log::Capture capture;
        // The file is read on this first access, not in Reload, which is why a capture opened
        // after Reload still gets the message.
        EXPECT_EQ(PlayerPrefs::GetInt("ok", -1), c.keepsOk ? 1 : -1);
        // One line per load, however many entries were bad.
        EXPECT_THAT(capture.lines(), ElementsAre(StartsWith("PlayerPrefs: ")));
        EXPECT_EQ(ReadAllText(dir_ / "prefs.json.corrupt"), c.text);

        PlayerPrefs::SetInt("fresh", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 2);
        // The copy still holds the original text: saving and reading back a good file does not
        // replace it.
        EXPECT_EQ(ReadAllText(dir_ / "prefs.json.corrupt"), c.text);
    }
}

}  // namespace
}  // namespace sc
