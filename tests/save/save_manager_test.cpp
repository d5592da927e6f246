/*
 * Runs the save file through its life: first start, load, save, damage, odd file types and a
 * process killed while saving. AddHub() is the start of the game here, because adding the hub
 * loads the file into its record; whatever a start should find on disk must therefore be in place
 * before that call. SaveData then writes the record of the current hub, and its result tells
 * whether the file was written. The tests judge by the file's text, the log and the copies left
 * beside it. A recurring rule is that unreadable data is copied aside before anything replaces it.
 */
#include "save/save_manager.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gmock/gmock.h>

#include "platform/engine/scene_manager.h"
#include "save_test.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;
using testing::Contains;
using testing::HasSubstr;

class SaveManagerTest : public SaveTest {
protected:
    // Counts writes by their log line, so a needless rewrite with identical text is noticed too.
    int Writes() const { return Logged("SaveManager: saved "); }
    // A save puts a new file in place of the old one, so the inode number changes with a write
    // even if the text is the same. Gives 0 when there is no file.
    ino_t Inode() const {
        struct stat info {};
        return ::stat(file().c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(SaveManagerTest, FirstStartWritesTheDefaultsAndResetsTheLiveRecord) {
    HUB& hub = AddHub();
    // No SaveData call comes before this: with no file on disk, adding the hub alone resets the
    // record and writes it.
    EXPECT_EQ(FileText(), GameDataJson::Write(NewPlayer()));
    EXPECT_EQ(Logged("File not found: "), 1);
    EXPECT_EQ(Logged("Resetting Game Data"), 1);
    EXPECT_EQ(Writes(), 1);

    const GameData& live = hub.database;
    EXPECT_EQ(live.cash, 100);
    for (Env environment : GameData::AvailableEnvironmentNames()) {
        SCOPED_TRACE(EnumName(environment));
        EXPECT_EQ(live.LevelToLoad.Get(environment), 1);
        EXPECT_EQ(live.UnlockedLevelIndex.Get(environment), 0);
        // CheckEnvironmentLockedState answers true for an open environment, and at first only the
        // Desert is open.
        EXPECT_EQ(live.CheckEnvironmentLockedState(environment), environment == Env::Desert);
    }
    EXPECT_EQ(live.iscarlocked, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(live.ispaintlocked, (std::vector<bool>{false, true, true, true, true, true, true, true}));
    EXPECT_EQ(HUB::Instance(), &hub);
}

TEST_F(SaveManagerTest, LowTierFirstStartResetsOnceWritesOnceAndUnlocksEverythingInMemory) {
    // The tier has to be recorded before the hub is added, because the load inside AddHub() is
    // what acts on it.
    RecordDeviceTier(DeviceTier::Low);
    HUB& hub = AddHub();
    EXPECT_EQ(Logged("Resetting Game Data"), 1);
    EXPECT_EQ(Logged("Trying to save file:"), 1) << "the unlock asks for a save of its own";
    // Reset and unlock share a single write, and it must come after the unlock. The text
    // comparison that follows would fail on a file written in between, with cars still locked.
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(FileText(), GameDataJson::Write(hub.database)) << "the file holds the unlocks";

    const GameData& live = hub.database;
    EXPECT_EQ(live.iscarlocked, std::vector<bool>(4, false));
    EXPECT_EQ(live.ispaintlocked, std::vector<bool>(8, false));
    EXPECT_EQ(Entries(live.EnvironmentUnlocked),
              (std::vector<std::pair<Env, int>>{
                  {Env::Desert, 1}, {Env::Beach, 1}, {Env::City, 1}, {Env::None, 0}}));
    for (Env environment : GameData::AvailableEnvironmentNames()) {
        // With ten levels, unlocking everything sets the level to load to 10 but the unlocked
        // index to 9.
        EXPECT_EQ(live.LevelToLoad.Get(environment), 10);
        EXPECT_EQ(live.UnlockedLevelIndex.Get(environment), 9);
    }
    EXPECT_EQ(live.cash, 100);
}

TEST_F(SaveManagerTest, TwoSavesWithoutAChangeBetweenWriteOnce) {
    HUB& hub = AddHub();
    const ino_t first = Inode();
    // False here means that nothing needed writing, not that something failed. Callers cannot take
    // the result alone as a sign of an error.
    EXPECT_FALSE(SaveManager::SaveData("")) << "a reset new player is the record the file holds";
    EXPECT_EQ(Inode(), first);
    // The field is changed directly and nothing marks the record as changed, so SaveData has to
    // find out for itself that the file is out of date.
    hub.database.cash += 50;
    EXPECT_TRUE(SaveManager::SaveData(""));
    const ino_t saved = Inode();
    EXPECT_NE(saved, first);
    EXPECT_FALSE(SaveManager::SaveData(""));
    EXPECT_EQ(Inode(), saved);
    // The two writes are the one of the first start and the one after the 50 coins; the skipped
    // saves log none.
    EXPECT_EQ(Writes(), 2);
    EXPECT_EQ(FileText(), GameDataJson::Write(hub.database));
}

TEST_F(SaveManagerTest, LoadingReadsTheMembersOfTheFile) {
    GameData saved = NewPlayer();
    saved.cash = 4321;
    saved.SelectedEnvironment = Env::Beach;
    saved.TotalStarScore.GetOrAdd(Env::Beach).LevelScore.Set("Level_2", 3);
    WriteFile(GameDataJson::Write(saved));
    HUB& hub = AddHub();
    EXPECT_TRUE(hub.database == saved);
    EXPECT_EQ(hub.database.GetLevelScore("Level_2"), 3);
    EXPECT_EQ(Logged("Resetting Game Data"), 0);
    EXPECT_EQ(Writes(), 0);
    EXPECT_THAT(log.lines(), Contains(file().string())) << "the path is logged";
}

TEST_F(SaveManagerTest, AnEmptyFileIsWrittenWithTheLiveRecord) {
    // An empty file is handled differently from a missing one: the live record is written out, but
    // no reset is run.
    WriteFile("");
    HUB& hub = AddHub();
    EXPECT_EQ(FileText(), GameDataJson::Write(hub.database));
    EXPECT_EQ(hub.database.cash, 100);
    EXPECT_EQ(Logged("Resetting Game Data"), 0);
}

TEST_F(SaveManagerTest, AnUnreadableFileIsCopiedAsideBeforeItIsReplaced) {
    const std::string broken = R"({"cash": 999999, "LevelToLoad": {"_keys": [0)";
    WriteFile(broken);
    // The copy is made while loading, but the original stays as it is until a save replaces it. A
    // player who quits without saving still has the old file.
    HUB& hub = AddHub();
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt"), broken);
    EXPECT_EQ(FileText(), broken) << "loading writes nothing";
    EXPECT_TRUE(hub.database == NewPlayer()) << "the live record keeps its values";
    EXPECT_THAT(log.lines(), Contains(HasSubstr("SaveManager: cannot read " + file().string())));

    // The record has not changed since the load, yet this save writes, because the file does not
    // hold that record. The existing copy lets it replace the broken text without losing it.
    EXPECT_TRUE(SaveManager::SaveData(""));
    EXPECT_EQ(FileText(), GameDataJson::Write(hub.database));
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt"), broken);

    // A second unreadable file gets the next number.
    WriteFile("\x01\x02");
    // Calling LoadData directly acts as another start without building a second hub.
    SaveManager::LoadData(hub.database, hub.default_data);
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt.1"), "\x01\x02");
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt"), broken);
}

TEST_F(SaveManagerTest, AFileReadInPartIsCopiedAsideToo) {
    GameData saved = NewPlayer();
    saved.cash = 700;
    std::string text = GameDataJson::Write(saved);
    // The 8 characters replaced are exactly "age":20. The text stays valid JSON with one value of
    // the wrong type, so cash is read as 700 while age keeps the 20 the live record already had.
    text.replace(text.find("\"age\":20"), 8, "\"age\":\"twenty\"");
    WriteFile(text);
    HUB& hub = AddHub();
    EXPECT_EQ(hub.database.cash, 700);
    EXPECT_EQ(hub.database.age, 20);
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt"), text);
}

TEST_F(SaveManagerTest, AnUnreadableFileThatCannotBeCopiedIsNotReplaced) {
    // Takes all 1000 names a copy may have: the plain one for n = 0, then .1 to .999. With none
    // free the broken file cannot be kept, so it must not be overwritten.
    for (int n = 0; n < 1000; ++n) {
        const std::string copy = "GameData.json.corrupt" + (n ? "." + std::to_string(n) : "");
        std::ofstream(dir / copy) << "old";
    }
    WriteFile("garbage");
    HUB& hub = AddHub();
    // Gives the save a change to write, so its refusal can only come from the missing copy.
    hub.database.cash = 1;
    EXPECT_FALSE(SaveManager::SaveData(""));
    EXPECT_EQ(FileText(), "garbage");

    std::filesystem::remove(dir / "GameData.json.corrupt.500");
    // Freeing one name is enough. The copy is tried again during the save, without another load,
    // and takes number 500, the gap in the row.
    EXPECT_TRUE(SaveManager::SaveData(""));
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt.500"), "garbage");
    EXPECT_EQ(FileText(), GameDataJson::Write(hub.database));
}

TEST_F(SaveManagerTest, LoadingBringsIndicesIntoRange) {
    GameData saved = NewPlayer();
    saved.currentlySelectedCarIndex = 9;
    saved.LevelToLoad.Set(Env::City, 0);
    saved.iscarlocked = {false};
    std::string text = GameDataJson::Write(saved);
    // The 23 characters replaced are the member with its value 0. Editing the text puts in 12, a
    // number no environment has, so the reader and the range check are tested together.
    text.replace(text.find("\"SelectedEnvironment\":0"), 23, "\"SelectedEnvironment\":12");
    WriteFile(text);
    const GameData& live = AddHub().database;
    EXPECT_EQ(live.currentlySelectedCarIndex, 0);
    EXPECT_EQ(live.LevelToLoad.Get(Env::City), 1);
    EXPECT_EQ(live.iscarlocked, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(live.SelectedEnvironment, Env::Desert);
}

TEST_F(SaveManagerTest, LoadingTakesTheLevelCountsOfTheGameAndAPlayableEnvironment) {
    GameData saved = NewPlayer();
    // The stored counts are wrong in three ways: 0 for the Desert, 4 for the Beach and nothing for
    // the City. All must come back as 10, and the levels to load missing for Beach and City are
    // filled in with 1.
    saved.LevelCount = {};
    saved.LevelCount.Set(Env::Desert, 0);
    saved.LevelCount.Set(Env::Beach, 4);  // an older version with fewer levels
    saved.LevelToLoad = {};
    saved.LevelToLoad.Set(Env::Desert, 1);
    saved.SelectedEnvironment = Env::None;
    WriteFile(GameDataJson::Write(saved));
    HUB& hub = AddHub();
    const GameData& live = hub.database;
    EXPECT_EQ(live.LevelCount, NewPlayer().LevelCount);
    EXPECT_EQ(live.SelectedEnvironment, Env::Desert);
    for (Env environment : {Env::Desert, Env::Beach, Env::City})
        EXPECT_EQ(live.LevelToLoad.Get(environment), 1) << EnumName(environment);
    EXPECT_EQ(Writes(), 0) << "loading writes nothing";
    hub.database.cash = 1;
    // The corrected counts existed only in memory until now; this first save carries them into the
    // file.
    ASSERT_TRUE(SaveManager::SaveData(""));
    EXPECT_NE(FileText().find(R"("LevelCount":{"_keyValues":[0,1,2],"_keys":[0,1,2],"_values":[10,10,10]})"),
              std::string::npos)
        << "the file keeps the member, with the game's counts";
}

TEST_F(SaveManagerTest, ASaveWithTheFileGoneWritesTheProgressInMemory) {
    HUB& hub = AddHub();
    hub.database.cash = 4200;
    hub.database.SetLatestUnlockedLevel(6);
    // The file disappears while the game runs. Treating that like a first start would reset the
    // record and cost the player 4200 coins, so the save must write what is in memory.
    std::filesystem::remove(file());
    EXPECT_TRUE(SaveManager::SaveData(""));
    EXPECT_EQ(hub.database.cash, 4200) << "no reset: the player keeps every coin";
    EXPECT_EQ(FileText(), GameDataJson::Write(hub.database));
    EXPECT_EQ(Logged("Resetting Game Data"), 1) << "only the first start resets";
}

TEST_F(SaveManagerTest, MembersOfALaterVersionAreNoDamage) {
    std::string text = GameDataJson::Write(NewPlayer());
    // Inserting at size() - 1 places the extra member just before the closing brace, which keeps
    // the object valid.
    text.insert(text.size() - 1, R"(,"garageTheme":{"colour":"red"})");
    WriteFile(text);
    for (int start = 0; start < 3; ++start) {
        HUB& hub = AddHub();
        EXPECT_EQ(hub.database.cash, 100);
        // The old hub has to be gone before the next round, otherwise the new one would find it
        // and remove itself. Destroy takes effect during a frame, so one is run.
        Destroy(hub.gameObject());
        engine.Frame(0.02f);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "GameData.json.corrupt"));
    EXPECT_TRUE(log.lines(Log::Level::Error).empty());
}

TEST_F(SaveManagerTest, AFileWithProblemsIsCopiedOnceHoweverOftenItIsLoaded) {
    GameData saved = NewPlayer();
    std::string text = GameDataJson::Write(saved);
    // Keys longer than the values: the values made up for them would silently change the file.
    text.replace(text.find(R"("_values":[1,0,0,0])"), 19, R"("_values":[1,0])");
    WriteFile(text);
    GameData live = NewPlayer();
    // The file does not change between the three loads, so the later ones have to recognise that a
    // copy of this text already exists. Without that, each start would add another numbered copy.
    // The problem itself is still logged all three times.
    for (int start = 0; start < 3; ++start) SaveManager::LoadData(live, saved);
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt"), text);
    EXPECT_FALSE(std::filesystem::exists(dir / "GameData.json.corrupt.1"));
    EXPECT_EQ(Logged("SaveManager: parts of "), 3);
}

TEST_F(SaveManagerTest, HostileFilesAreUnreadableNeverFatal) {
    // Replacing zero characters at position 1 inserts the member right after the opening brace.
    // The number is too large for a double, which makes the whole text unparsable.
    const std::string huge = GameDataJson::Write(NewPlayer()).replace(1, 0, R"("cash":1e400,)");
    WriteFile(huge);
    HUB& hub = AddHub();
    EXPECT_EQ(hub.database.cash, 100);
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt"), huge);
    hub.database.cash = 3;
    EXPECT_TRUE(SaveManager::SaveData("")) << "the copy is kept: the save may replace the file";

    // A FIFO at the path: refused at once, never opened for a blocking read, never replaced.
    std::filesystem::remove(file());
    // Opening a FIFO for reading normally waits until a writer appears, which would hang the game
    // at start. The type of the file has to be checked before it is read.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    GameData next = hub.database;
    SaveManager::LoadData(next, hub.default_data);
    EXPECT_TRUE(next == hub.database);
    EXPECT_FALSE(SaveManager::SaveData(""));
    EXPECT_TRUE(std::filesystem::is_fifo(file()));
}

TEST_F(SaveManagerTest, ASaveFileThatIsALinkIsWrittenThrough) {
    const auto real = dir / "cloud" / "GameData.json";
    std::filesystem::create_directories(real.parent_path());
    GameData saved = NewPlayer();
    saved.cash = 640;
    // The real file is written first and the link made afterwards, so the hub finds the link at
    // its usual path when it loads.
    ASSERT_TRUE(WriteAllTextAtomic(real, GameDataJson::Write(saved)));
    std::filesystem::create_symlink(real, file());
    HUB& hub = AddHub();
    EXPECT_EQ(hub.database.cash, 640);
    hub.database.cash = 641;
    EXPECT_TRUE(SaveManager::SaveData(""));
    // Moving a new file onto the path itself would replace the link and leave the real file with
    // the old 640 coins. The save has to follow the link and replace its target.
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(ReadAllText(real), GameDataJson::Write(hub.database));
}

TEST_F(SaveManagerTest, TemporariesOfAKilledSaveAreRemovedAtStart) {
    WriteFile(GameDataJson::Write(NewPlayer()));
    const auto stale = dir / ".GameData.json.Xy12Ab";
    std::ofstream(stale) << R"({"cash":)";
    // Dated two hours back, so the file is clearly a leftover and not the temporary of a save
    // still in progress.
    std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() -
                                                std::chrono::hours(2));
    AddHub();
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(SaveManagerTest, ASaveKilledAtAnyMomentLeavesAWholeFile) {
    HUB& hub = AddHub();
    const std::string first = FileText();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The child gets its own copy of the hub, so its changes never reach the parent's record. The
    // save file is all they share, and the pipe tells the parent how many saves are finished.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves bigger and bigger records until it is killed, telling after each save.
        ::close(pipeFds[0]);
        for (int i = 1;; ++i) {
            hub.database.cash = 1000 + i;
            // Each record is 512 characters longer than the last, so a partly written file would
            // differ in length from a whole one.
            hub.database.player_name.append(512, 'x');
            SaveManager::SaveData("");
            const char done = 1;
            // _exit ends the child without running destructors or the rest of the test, which
            // would otherwise clean up the folder the parent still uses.
            if (::write(pipeFds[1], &done, 1) != 1) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    // The parent has closed its own writing end, so read returns 0 if the child dies early; with
    // it open the loop would wait for ever. Fewer than three bytes may arrive at a time, hence the
    // loop.
    char done[3];
    size_t got = 0;
    while (got < sizeof done) {
        const ssize_t n = ::read(pipeFds[0], done + got, sizeof done - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::kill(child, SIGKILL);  // somewhere in a later save
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    // Checked only after the child has been killed and collected, so a failure here leaves no
    // process running.
    ASSERT_EQ(got, sizeof done);

    const std::string text = FileText();
    GameData read;
    ASSERT_EQ(GameDataJson::Read(text, "GameData.json", read), GameDataJson::ReadResult::Whole);
    EXPECT_EQ(GameDataJson::Write(read), text) << "a whole file, not a part of one";
    // Three bytes mean three finished saves, the third with 1000 + 3 coins. The kill may come
    // after later ones, so this is a lower bound.
    EXPECT_GE(read.cash, 1003);
    EXPECT_NE(text, first);

    // The next start reads it, whatever the killed save left in the folder.
    GameData next = hub.database;
    // The parent's record still has the values from before the fork, so equality with the text
    // read above shows that they came from the file.
    SaveManager::LoadData(next, hub.default_data);
    EXPECT_TRUE(next == read);
}

TEST_F(SaveManagerTest, SavingWithoutAHubWritesNothing) {
    EXPECT_FALSE(SaveManager::SaveData(""));
    EXPECT_FALSE(FileExists(file()));
    EXPECT_EQ(Logged("SaveManager: no HUB holds the progress record"), 1);
}

TEST_F(SaveManagerTest, TheHubOutlivesSceneLoadsAndALaterOneRemovesItself) {
    HUB& hub = AddHub();
    // A Ref turns false once its object is destroyed, which lets the test ask whether each hub is
    // still there.
    Ref<HUB> first = &hub;
    hub.database.cash = 555;  // not saved yet
    engine.scenes().SetBuildList({{"MainMenu", "scenes/main_menu"}});
    ASSERT_TRUE(engine.scenes().LoadScene(0));
    ASSERT_TRUE(first);

    // The second hub stays alive until the next frame, but Instance() must already point to the
    // first. It must not load either: that would put the 100 coins from the file over the 555 in
    // memory.
    Ref<HUB> second = &AddHub();
    EXPECT_EQ(HUB::Instance(), first.get());
    engine.Frame(0.02f);
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->database.cash, 555) << "what is not saved yet is not lost";
    EXPECT_EQ(Logged("Resetting Game Data"), 1);
}

TEST_F(SaveManagerTest, TheShippedNewPlayer) {
    const GameData data = NewPlayer();
    for (Env environment : {Env::Desert, Env::Beach, Env::City}) {
        SCOPED_TRACE(EnumName(environment));
        EXPECT_EQ(data.LevelCount.Get(environment), 10);
        // The Desert is open from the start, so it is the one level environment that no ad
        // unlocks.
        EXPECT_EQ(data.CheckEnvironmentUnlockViaAdsState(environment), environment != Env::Desert);
        EXPECT_TRUE(data.TotalStarScore.ContainsKey(environment));
    }
    EXPECT_EQ(data.iscarlocked.size(), 4u);
    EXPECT_EQ(data.ispaintlocked.size(), 8u);
    EXPECT_TRUE(data.ismusic && data.issound);
    EXPECT_EQ(data.music_slider, 0.8f);
    EXPECT_EQ(data.sound_slider, 0.8f);
    EXPECT_EQ(data.SelectedEnvironment, Env::Desert);
    // The first start depends on this equality: the file is written after a reset, and the next
    // save is skipped only if the record matches it. New defaults that a reset would alter break
    // the rule.
    GameData reset = data;
    reset.ResetGameData();
    EXPECT_TRUE(reset == data) << "a new player's record is what a reset makes of it";
    EXPECT_TRUE(log.lines(Log::Level::Error).empty());
}

}  // namespace
}  // namespace sc::test
