/*
 * Points Resources at a temporary assets folder and checks loading of raw text and of typed
 * assets. Text loading tests the path before the file, and typed loading passes the bytes to a
 * loader registered for the type and keeps the result for later calls. Failures come back as an
 * empty result plus one log line, so most checks pair a load with a Log::Capture.
 */
#include "platform/engine/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "temp_dir.h"

namespace sc {
namespace {

using testing::ElementsAre;

struct Level {
    std::string name;
};

class ResourcesTest : public ::testing::Test {
protected:
    // The old root is read in the initializer list, before the body replaces it. Clear comes first
    // so that no asset or loader from an earlier test remains.
    ResourcesTest() : oldRoot_(Resources::Root()) {
        Resources::Clear();
        Resources::SetRoot(assets_.path());
        std::filesystem::create_directories(assets_ / "levels");
        WriteAllTextAtomic(assets_ / "levels/one.json", "Canyon");
        WriteAllTextAtomic(assets_ / "levels/bad.json", "");
        // This file really exists, so a path leading to it has to fail for being outside, not for
        // being missing.
        WriteAllTextAtomic(outside_ / "secret.txt", "not an asset");
    }
    ~ResourcesTest() override {
        Resources::Clear();
        Resources::SetRoot(oldRoot_);
    }

    test::TempDir assets_, outside_;
    std::filesystem::path oldRoot_;
};

// Uses no fixture, and so depends on ResourcesTest putting the original root back.
TEST(Resources, RootDefaultsToTheAssetsOfTheSourceTree) {
    EXPECT_EQ(Resources::Root(), std::filesystem::path(STUNTCAR_ASSETS));
}

TEST_F(ResourcesTest, TextComesOnlyFromInsideTheAssetsFolder) {
    EXPECT_EQ(Resources::LoadText("levels/one.json"), "Canyon");
    // Different spellings of a path inside the folder reach the same file.
    EXPECT_EQ(Resources::LoadText("./levels//one.json"), "Canyon");

    // Steps up from the assets folder and down into its sibling, which works because both
    // temporary folders share a parent.
    const std::string escape = "../" + outside_.path().filename().string() + "/secret.txt";
    // "levels/../../x" is refused because its second ".." climbs above the root. The name with a
    // zero byte is built with its length, 15 + 1 + 1 = 17; without it the string would end at the
    // zero and name an existing asset.
    const struct {
        std::string path, line;
    } refused[] = {
        {escape, "Resources: refused asset path " + escape},
        {"levels/../../x", "Resources: refused asset path levels/../../x"},
        {(outside_ / "secret.txt").string(),
         "Resources: refused asset path " + (outside_ / "secret.txt").string()},
        {"", "Resources: refused asset path "},
        {std::string("levels/one.json\0x", 17),
         "Resources: refused asset path " + std::string("levels/one.json\0x", 17)},
        {"levels/none.json", "Resources: missing asset levels/none.json"},
    };
    for (const auto& c : refused) {
        Log::Capture capture;
        EXPECT_EQ(Resources::LoadText(c.path), std::nullopt) << c.path;
        // The exact line separates a refused path from a missing file, which return the same
        // nullopt.
        EXPECT_THAT(capture.lines(), ElementsAre(c.line));
    }
    Log::Capture capture;  // ".." inside a name is just a name
    EXPECT_EQ(Resources::LoadText("levels..txt"), std::nullopt);
    EXPECT_THAT(capture.lines(), ElementsAre("Resources: missing asset levels..txt"));
}

TEST_F(ResourcesTest, TypedAssetsAreBuiltOnceAndShared) {
    int built = 0;
    // The loader refers to the local counter, and the Clear at the end of the test drops it while
    // the counter is still alive.
    Resources::RegisterLoader<Level>([&](std::string_view, const std::string& bytes) {
        ++built;
        return bytes.empty() ? nullptr : std::make_shared<const Level>(Level{bytes});
    });
    const auto first = Resources::Load<Level>("levels/one.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Canyon");
    // Comparing shared pointers compares addresses: this is the same object, not an equal copy.
    EXPECT_EQ(Resources::Load<Level>("levels/one.json"), first);
    EXPECT_EQ(built, 1);

    const struct {
        const char* path;
        const char* line;
    } failures[] = {
        {"levels/none.json", "Resources: missing asset levels/none.json"},
        {"levels/bad.json", "Resources: missing asset levels/bad.json"},  // the loader said no
        {"/etc/passwd", "Resources: refused asset path /etc/passwd"},
    };
    for (const auto& c : failures) {
        Log::Capture capture;
        EXPECT_EQ(Resources::Load<Level>(c.path), nullptr);
        EXPECT_THAT(capture.lines(), ElementsAre(c.line));
    }

    Log::Capture capture;
    EXPECT_EQ(Resources::Load<std::string>("levels/one.json"), nullptr);  // no loader for the type
    // Just the number of lines is checked here, not the wording.
    EXPECT_EQ(capture.lines().size(), 1u);

    Resources::Clear();
    EXPECT_EQ(Resources::Load<Level>("levels/one.json"), nullptr);  // loaders are gone too
}

TEST_F(ResourcesTest, ALoaderMayLoadOtherAssetsAndThrowingIsAFailure) {
    // The nested LoadText runs while Load is still at work, so Load must not hold anything that
    // LoadText would wait for.
    Resources::RegisterLoader<Level>([](std::string_view path, const std::string& bytes) {
        if (path == "levels/bad.json") throw std::runtime_error("corrupt");
        const auto text = Resources::LoadText("levels/one.json");
        return std::make_shared<const Level>(Level{bytes + "+" + text.value_or("")});
    });
    WriteAllTextAtomic(assets_ / "levels/two.json", "Dunes");
    // The loader joins its own bytes, "Dunes", with the text of one.json, "Canyon".
    EXPECT_EQ(Resources::Load<Level>("levels/two.json")->name, "Dunes+Canyon");
    Log::Capture capture;
    // The exception does not leave Load; it ends as a null pointer and the same line as a missing
    // file.
    EXPECT_EQ(Resources::Load<Level>("levels/bad.json"), nullptr);
    EXPECT_THAT(capture.lines(), ElementsAre("Resources: missing asset levels/bad.json"));
}

}  // namespace
}  // namespace sc
