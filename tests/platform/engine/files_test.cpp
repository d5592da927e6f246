/*
 * Checks the file helpers that keep saves whole: where the data folder lies, atomic writes, reads,
 * copies set aside and the removal of leftover temporaries. Each test works in a temporary folder
 * of its own and looks at three things: the returned value, the captured log lines and the names
 * left in the folder. The failing writes are provoked through real system limits and file types.
 * Environment variables, resource limits, signal handlers and the folder override belong to the
 * whole process, so the tests put them back after use.
 */
#include "platform/engine/files.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "temp_dir.h"

namespace sc {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// Sets an environment variable for the life of the object (nullptr unsets it).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may become invalid with the
        // setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was not set before is unset again, not left as an empty string.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to be comparable. Names
    // with a leading dot come before the letters.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
    test::TempDir dir;
    const std::string xdg = (dir / "xdg").string(), home = (dir / "home").string();
    struct Case {
        const char* what;
        std::optional<fs::path> override;
        const char* xdg;
        fs::path expected;
    };
    // The first case sets both the override and XDG_DATA_HOME, to show that the override wins. The
    // override is used as it stands, while the other two bases get a "stuntcar" folder added.
    const Case cases[] = {
        {"override", dir / "chosen", xdg.c_str(), dir / "chosen"},
        {"xdg", std::nullopt, xdg.c_str(), dir / "xdg" / "stuntcar"},
        {"relative xdg is ignored", std::nullopt, "relative", dir / "home/.local/share/stuntcar"},
        {"home", std::nullopt, nullptr, dir / "home/.local/share/stuntcar"},
    };
    const ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        const ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        // A case without an override passes an empty path, which also clears the one set by the
        // case before.
        DataFolder::SetOverride(c.override.value_or(fs::path()));
        EXPECT_EQ(DataFolder::Path(), c.expected) << c.what;
        // The test doesn't create these folders; the call to Path above has to do it.
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.what;
        EXPECT_EQ(DataFolder::File("GameData.json"), c.expected / "GameData.json") << c.what;
    }
    // Without this, later tests in the process would still use a folder that is deleted with
    // `dir`.
    DataFolder::SetOverride({});
}

TEST(Files, WriteReplacesWholeAndReadGivesItBack) {
    test::TempDir dir;
    const auto path = dir / "GameData.json";
    // The length is given because the constructor would otherwise stop at the zero byte and leave
    // just "a".
    const std::string binary("a\0b\n\xff", 5);
    // The longer text goes first, so that writing over it without truncating would leave its tail
    // behind and fail the comparison.
    ASSERT_TRUE(WriteAllTextAtomic(path, "first version, longer than the second"));
    ASSERT_TRUE(WriteAllTextAtomic(path, binary));
    EXPECT_EQ(ReadAllText(path), binary);
    EXPECT_THAT(FolderEntries(dir.path()), ElementsAre("GameData.json"));  // no temporary left
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir / "missing"));

    Log::Capture capture;
    EXPECT_EQ(ReadAllText(dir / "missing"), std::nullopt);  // a first run has no save: quiet
    EXPECT_EQ(ReadAllText(dir.path()), std::nullopt);
    // One line for two failed reads: the folder is reported, the missing file isn't.
    EXPECT_THAT(capture.lines(), ElementsAre(StartsWith("Files: cannot read ")));
}

// A save that fails at any step leaves the previous file whole and no temporary behind.
TEST(Files, FailedWriteKeepsTheOldFile) {
    struct Case {
        const char* what;
        const char* target;
        std::function<bool(const fs::path&)> write;  // the failing write
        const char* reason;
    };
    const std::string big(100000, 'x');
    const Case cases[] = {
        {"disk refuses the bytes", "GameData.json",
         [&](const fs::path& path) {
             // The file size limit makes write() fail part way, as a full disk would.
             rlimit old{};
             ::getrlimit(RLIMIT_FSIZE, &old);
             // Only the soft limit changes. The hard limit is kept, so the process may raise the
             // soft one back without privileges.
             rlimit small = old;
             small.rlim_cur = 4096;
             // By default SIGXFSZ ends the process. When it is ignored, write() fails with EFBIG
             // instead, the "File too large" expected below.
             auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
             ::setrlimit(RLIMIT_FSIZE, &small);
             // The limit holds for the whole process, so it covers just this call and is lifted
             // before anything is checked.
             const bool ok = WriteAllTextAtomic(path, big);
             ::setrlimit(RLIMIT_FSIZE, &old);
             ::signal(SIGXFSZ, oldHandler);
             return ok;
         },
         "write failed: File too large"},
        {"a folder at the path", "folder/GameData.json",
         [&](const fs::path& path) { return WriteAllTextAtomic(path.parent_path(), big); },
         "not a regular file"},
        {"folder missing", "GameData.json",
         [&](const fs::path& path) {
             // The temporary would have to be made in the missing folder, so the write fails
             // before any byte is written. Parent folders are not created.
             return WriteAllTextAtomic(path.parent_path() / "gone" / "x.json", big);
         },
         "cannot create a temporary file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto path = dir / c.target;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(WriteAllTextAtomic(path, "old save"));
        // In the second case this lists the folder above the save, where a temporary for the path
        // "folder" could be left. The save's own folder is checked separately at the end.
        const auto before = FolderEntries(dir.path());

        Log::Capture capture;
        EXPECT_FALSE(c.write(path));
        EXPECT_THAT(capture.lines(), ElementsAre(AllOf(StartsWith("Files: cannot write "),
                                                       HasSubstr(c.reason))));
        EXPECT_EQ(ReadAllText(path), "old save");
        EXPECT_EQ(FolderEntries(dir.path()), before);
        EXPECT_THAT(FolderEntries(path.parent_path()), ElementsAre("GameData.json"));
    }
}

TEST(Files, CopyAsideNeverOverwritesAnEarlierCopy) {
    test::TempDir dir;
    const auto path = dir / "GameData.json";
    ASSERT_TRUE(WriteAllTextAtomic(path, "{broken"));
    // The first free name is the plain suffix; numbers follow only when the names before are taken
    // by other bytes.
    EXPECT_EQ(CopyAside(path), dir / "GameData.json.corrupt");
    EXPECT_EQ(CopyAside(path), dir / "GameData.json.corrupt") << "the same bytes are kept once";
    ASSERT_TRUE(WriteAllTextAtomic(path, "{broken again"));
    EXPECT_EQ(CopyAside(path), dir / "GameData.json.corrupt.1");
    EXPECT_EQ(CopyAside(path, ".bad"), dir / "GameData.json.bad");
    ASSERT_TRUE(WriteAllTextAtomic(path, "{broken"));
    // The content is that of the first copy again, so that copy is found and returned although
    // .corrupt.1 exists by now.
    EXPECT_EQ(CopyAside(path), dir / "GameData.json.corrupt");
    ASSERT_TRUE(WriteAllTextAtomic(path, "{3"));
    // Both .corrupt and .corrupt.1 hold other bytes, so the next number is taken.
    EXPECT_EQ(CopyAside(path), dir / "GameData.json.corrupt.2");
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt"), "{broken");
    EXPECT_EQ(ReadAllText(dir / "GameData.json.corrupt.1"), "{broken again");
    EXPECT_EQ(ReadAllText(path), "{3");

    Log::Capture capture;
    EXPECT_EQ(CopyAside(dir / "missing.json"), std::nullopt);
    EXPECT_THAT(capture.lines(), ElementsAre(StartsWith("Files: cannot copy ")));
}

// Hostile entries at a file's path never block or get replaced; links are written through.
TEST(Files, SpecialFilesAreRefusedAndLinksWrittenThrough) {
    test::TempDir dir;
    const auto fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Log::Capture capture;
    EXPECT_EQ(ReadAllText(fifo), std::nullopt) << "no writer: a blocking open would hang here";
    EXPECT_FALSE(WriteAllTextAtomic(fifo, "x"));
    EXPECT_TRUE(fs::is_fifo(fifo)) << "left as it is";
    EXPECT_EQ(CopyAside(fifo), std::nullopt);

    const auto target = dir / "real" / "GameData.json";
    fs::create_directories(target.parent_path());
    ASSERT_TRUE(WriteAllTextAtomic(target, "old"));
    const auto link = dir / "GameData.json";
    // A relative link target counts from the link's own folder, not from the working directory.
    // The dangling link below uses an absolute target, so both kinds are covered.
    fs::create_symlink("real/GameData.json", link);
    // Renaming a temporary over the link would replace the link itself, so the write has to
    // resolve it first.
    ASSERT_TRUE(WriteAllTextAtomic(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link)) << "the player's link stays";
    EXPECT_EQ(ReadAllText(target), "new");
    const auto dangling = dir / "prefs.json";
    fs::create_symlink(dir / "real" / "prefs.json", dangling);
    // The target doesn't exist yet, and the write creates it where the link points.
    ASSERT_TRUE(WriteAllTextAtomic(dangling, "made"));
    EXPECT_EQ(ReadAllText(dir / "real" / "prefs.json"), "made");

    // "new" has 3 bytes: a limit of 2 gives nothing rather than a cut text, and a limit of 3 still
    // lets it through.
    EXPECT_EQ(ReadAllText(target, 2), std::nullopt) << "longer than the limit";
    EXPECT_EQ(ReadAllText(target, 3), "new");
}

TEST(Files, AFailedCopyLeavesNoPartialCopy) {
    test::TempDir dir;
    const auto path = dir / "GameData.json";
    // The 100000 bytes are written before the limit is lowered, so that only the copy runs into
    // it.
    ASSERT_TRUE(WriteAllTextAtomic(path, std::string(100000, 'x')));
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;  // as a full disk would, the write stops part way
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    Log::Capture capture;
    const auto copy = CopyAside(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(copy, std::nullopt);
    // Neither a partial .corrupt file nor a temporary may stay, since a later call could take it
    // for an earlier copy.
    EXPECT_THAT(FolderEntries(dir.path()), ElementsAre("GameData.json"));
}

TEST(Files, StaleTemporariesOfAKilledWriteAreRemoved) {
    test::TempDir dir;
    const auto path = dir / "GameData.json";
    ASSERT_TRUE(WriteAllTextAtomic(path, "save"));
    // Only the first name meets all the conditions: this save's name, a suffix of six characters
    // and sufficient age. The others each miss one: too young, another file's temporary, a suffix
    // of eight characters.
    for (const char* name : {".GameData.json.a1B2c3", ".GameData.json.young1", ".prefs.json.a1B2c3",
                             ".GameData.json.toolong7"})
        std::ofstream(dir / name) << "part";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {".GameData.json.a1B2c3", ".prefs.json.a1B2c3", ".GameData.json.toolong7"})
        fs::last_write_time(dir / name, old);
    Log::Capture capture;
    RemoveStaleTemporaries(path);
    EXPECT_THAT(FolderEntries(dir.path()),
                ElementsAre(".GameData.json.toolong7", ".GameData.json.young1", ".prefs.json.a1B2c3",
                            "GameData.json"));
}

}  // namespace
}  // namespace sc
