/*
 * Checks how the camera manager hands the camera its target, saves camera views to a file for each
 * level and lets go of everything when the level ends. Most tests run in a real game world that
 * has already reached the driving state; two need no world and check the file's name and JSON
 * form. The saving tests plant a file at the path SaveManager gives, call SaveCameraViewValues,
 * then parse the result and compare the view identifiers. Those identifiers show which old views
 * survived and which number the new one received.
 */
#include "camera/camera_manager.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "camera/gameplay_camera.h"
#include "platform/render/camera.h"
#include "core/gameplay_world.h"
#include "platform/engine/files.h"
#include "platform/engine/random.h"
#include "platform/physics/rigidbody.h"
#include "save/save_manager.h"
#include "vehicle/car_controller.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;

// Desert level 3 played up to its first moments of driving.
class CameraManagerTest : public ::testing::Test {
protected:
    // A constructor can't use the ASSERT macros, so a level that fails to reach GamePlay is
    // reported here but the test body still runs.
    CameraManagerTest() {
        world.Play(Env::Desert, 3);
        EXPECT_TRUE(world.RunUntilState(GameState::GamePlay));
    }

    // Valid only while the level is running: the instance is gone after the level ends, so a test
    // that ends it must take what it needs first.
    CameraManager& manager() { return *CameraManager::Instance; }
    GameplayCamera& camera() { return *manager().Gameplay_Camera; }
    static std::filesystem::path File(Env environment, int level) {
        return SaveManager::CameraValuesPath(environment, level);
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text;
    }
    // ASSERT needs a function returning void, so this one reports a failure with EXPECT and falls
    // back to an empty save, which then fails the caller's comparison too.
    static CameraSave Read(const std::filesystem::path& file) {
        const auto text = ReadAllText(file);
        EXPECT_TRUE(text) << file;
        auto save = CameraSave::FromJson(text.value_or(""), file.string());
        EXPECT_TRUE(save);
        return save.value_or(CameraSave{});
    }
    static std::vector<int32_t> Ids(const CameraSave& save) {
        std::vector<int32_t> ids;
        for (const CameraValues& v : save.CameraCoordinates) ids.push_back(v.CameraValueID);
        return ids;
    }
    static std::string FileOfViews(int count) {
        CameraSave save;
        // The arguments are identifier, level, Z, Y, distance, Y rotation and height, so a count
        // of 5 gives the identifiers 0 to 4.
        for (int i = 0; i < count; ++i) save.AddCameraCoordinate(CameraValues(i, 3, i, 1, 2, 3, 4));
        return save.ToJson();
    }

    GameplayWorld world;
};

TEST(CameraValuesFile, NameAndJsonForm) {
    DataFolder::SetOverride("/data");
    EXPECT_EQ(SaveManager::CameraValuesPath(Env::Desert, 3).string(),
              "/data/Desert_Level_3_CameraValues.json");
    // The None environment still yields a usable name, and the level number is written without
    // padding.
    EXPECT_EQ(SaveManager::CameraValuesPath(Env::None, 12).string(),
              "/data/None_Level_12_CameraValues.json");
    // The override is set through a static call, so it is emptied here to keep "/data" from
    // reaching later tests.
    DataFolder::SetOverride({});

    CameraSave save;
    save.AddCameraCoordinate(CameraValues(0, 3, 120.5f, 4, 37.5f, -45, 11));
    save.AddCameraCoordinate(CameraValues(0, 3, 9, 9, 9, 9, 9));  // same identifier: kept out
    save.AddCameraCoordinate(CameraValues(1, 3, 200, -2, 30, -130, 20));
    // The comparison is on exact text, so it fixes the key order, with the identifier last, and
    // the number form: 4 is written as "4" and 120.5 as "120.5".
    EXPECT_EQ(save.ToJson(),
              "{\"CameraCoordinates\":["
              "{\"LevelNum\":3,\"ZPosition\":120.5,\"YPosition\":4,\"Distance\":37.5,"
              "\"YRotation\":-45,\"Height\":11,\"CameraValueID\":0},"
              "{\"LevelNum\":3,\"ZPosition\":200,\"YPosition\":-2,\"Distance\":30,"
              "\"YRotation\":-130,\"Height\":20,\"CameraValueID\":1}]}");
    const auto back = CameraSave::FromJson(save.ToJson(), "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CameraCoordinates, save.CameraCoordinates);
}

TEST(CameraValuesFile, DamagedTextIsRefusedOrSkippedNeverACrash) {
    Log::Capture quiet;
    // Each text is either invalid JSON or has a top level that isn't an object, and is refused as
    // a whole.
    for (const char* text : {"", "not json", "[1,2]", "{\"CameraCoordinates\":", "\"x\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CameraSave::FromJson(text, "test"));
    }
    // Here the top level is sound but the list is an object instead of an array: the result is an
    // empty save, not a refusal.
    const auto partly = CameraSave::FromJson(
        "{\"CameraCoordinates\":{\"LevelNum\":\"x\"}}", "test");
    ASSERT_TRUE(partly);
    EXPECT_TRUE(partly->CameraCoordinates.empty());
}

TEST_F(CameraManagerTest, LevelStartHandsTheCameraTheCarAndStatesSetTheFarClip) {
    ASSERT_TRUE(CameraManager::Instance);
    ASSERT_TRUE(world.game().Player);
    const CarController* car = world.game().Player->GetComponent<CarController>();
    ASSERT_TRUE(car && car->FollowObject);
    // The camera follows the car's separate follow point, not the car's own transform.
    EXPECT_EQ(camera().target.get(), car->FollowObject.get());
    ASSERT_TRUE(camera()._camera);
    EXPECT_EQ(camera()._camera->farClipPlane, 1500);
    world.RunFor(0.5);
    // 26.52 is 37.5 × cos 45°, the distance behind the target for a view of distance 37.5 turned
    // by 45 degrees.
    EXPECT_NEAR(camera().transform().position().z - camera().targpos.z, -26.52f, 0.05f);
    // It follows the point as it is drawn, between the car's last two physics steps: at most
    // one step's travel behind the stepped pose.
    const float oneStep = glm::length(car->rigid->velocity()) * Time::fixedDeltaTime();
    EXPECT_LE(glm::distance(camera().targpos, car->FollowObject->position()), oneStep + 1e-4f);

    // No frame runs between this call and the check, so the far clip has to change within
    // SetGameState itself.
    world.game().SetGameState(GameState::Paused);
    EXPECT_EQ(camera()._camera->farClipPlane, 10);
}

TEST_F(CameraManagerTest, LevelEndRemovesTheCameraAndTheManager) {
    // Taken before the level ends, because manager() has no instance to return afterwards. The Ref
    // turns false once its camera is destroyed.
    Ref<GameplayCamera> followCamera = manager().Gameplay_Camera;
    world.game().SetGameState(GameState::LevelFail);
    // The removal is checked only after a full frame has followed the state change.
    world.engine.Frame(GameplayWorld::kFrame);
    EXPECT_FALSE(followCamera);
    EXPECT_FALSE(CameraManager::Instance);
}

// With no file to start from, numbering begins at 0 and the second save adds to the first instead
// of replacing it.
TEST_F(CameraManagerTest, TwoSavesInAFreshSceneWriteViewsZeroAndOne) {
    manager().SaveCameraViewValues();
    manager().SaveCameraViewValues();
    const CameraSave save = Read(File(Env::Desert, 3));
    EXPECT_EQ(Ids(save), (std::vector<int32_t>{0, 1}));
    const CameraValues& view = save.CameraCoordinates[1];
    EXPECT_EQ(view.LevelNum, 3);
    EXPECT_EQ(view.Distance, camera().distance);
    EXPECT_EQ(view.YRotation, camera().rotationYAxis);
    EXPECT_EQ(view.Height, camera().height);
    // The Z position is the player's, not the camera's. Exact equality works because no frame runs
    // between the save and the check.
    EXPECT_EQ(view.ZPosition, world.game().Player->transform().position().z);
}

TEST_F(CameraManagerTest, SaveMergesTheFileAndLeavesOtherLevelsAlone) {
    Write(File(Env::Desert, 3), FileOfViews(5));
    Write(File(Env::Desert, 4), FileOfViews(2));
    manager().SaveCameraViewValues();
    // The file's views 0 to 4 are kept and the new one becomes 5.
    EXPECT_EQ(Ids(Read(File(Env::Desert, 3))), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Read(File(Env::Desert, 4)).ToJson(), FileOfViews(2));
    EXPECT_FALSE(std::filesystem::exists(File(Env::Beach, 3)));
}

TEST_F(CameraManagerTest, SaveNeverLosesTheNewViewToAGapInTheFilesIdentifiers) {
    CameraSave gaps;
    // With identifiers 1 and 2 in the file, numbering by count would give 2. That is taken, and
    // AddCameraCoordinate keeps duplicates out, so the new view would vanish; it must become 3.
    for (int32_t id : {1, 2}) gaps.AddCameraCoordinate(CameraValues(id, 3, 0, 0, 0, 0, 0));
    Write(File(Env::Desert, 3), gaps.ToJson());
    manager().SaveCameraViewValues();
    EXPECT_EQ(Ids(Read(File(Env::Desert, 3))), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CameraManagerTest, DamagedFileIsKeptAsideBeforeTheSaveReplacesIt) {
    Write(File(Env::Desert, 3), "{broken");
    manager().SaveCameraViewValues();
    // Nothing could be read from the old text, so numbering starts again at 0, while the old text
    // survives under the added ".corrupt" suffix.
    EXPECT_EQ(Ids(Read(File(Env::Desert, 3))), (std::vector<int32_t>{0}));
    std::filesystem::path aside = File(Env::Desert, 3);
    aside += ".corrupt";
    EXPECT_EQ(ReadAllText(aside).value_or(""), "{broken");
}

TEST_F(CameraManagerTest, AFileReadInPartIsKeptAsideAndItsGoodViewsMerged) {
    // Each text is valid JSON whose second view has one fault: a misspelled key, a null, or text
    // where a number belongs.
    const char* const damaged[] = {
        R"({"CameraCoordinates":[{"LevelNum":3,"CameraValueID":0},{"LevelNmu":3,"CameraValueID":1}]})",
        R"({"CameraCoordinates":[{"LevelNum":3,"CameraValueID":0},{"Height":null,"CameraValueID":1}]})",
        R"({"CameraCoordinates":[{"LevelNum":3,"CameraValueID":0},{"Distance":"far","CameraValueID":1}]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::filesystem::path aside = File(Env::Desert, 3);
        aside += ".corrupt";
        // Removes the copy left by the previous pass, so the check below sees only what this pass
        // set aside.
        std::filesystem::remove(aside);
        Write(File(Env::Desert, 3), text);
        // Views held in memory from the previous pass could otherwise be merged in, and the
        // identifiers would no longer show what came from the file.
        manager()._CameraCoordinates.clear();
        manager().SaveCameraViewValues();
        EXPECT_EQ(ReadAllText(aside).value_or(""), text);
        // The faulty view keeps its place as 1, so the new view is numbered 2.
        EXPECT_EQ(Ids(Read(File(Env::Desert, 3))), (std::vector<int32_t>{0, 1, 2}));
    }
}

TEST_F(CameraManagerTest, HostileFilesNeitherBlockNorAbort) {
    // 1e400 is beyond the range of a double. The file contributes no view, so the new one gets 0.
    Write(File(Env::Desert, 3), R"({"CameraCoordinates":[{"ZPosition":1e400}]})");
    manager().SaveCameraViewValues();
    EXPECT_EQ(Ids(Read(File(Env::Desert, 3))), (std::vector<int32_t>{0}));

    // mkfifo fails if the path already exists, so the file written by the save above has to go
    // first.
    std::filesystem::remove(File(Env::Desert, 3));
    ASSERT_EQ(::mkfifo(File(Env::Desert, 3).c_str(), 0600), 0);
    manager().SaveCameraViewValues();  // would wait for a writer forever with a blocking open
    EXPECT_TRUE(std::filesystem::is_fifo(File(Env::Desert, 3))) << "left as it is";
}

TEST_F(CameraManagerTest, RandomViewStaysInsideItsRanges) {
    // A fixed seed makes the 2000 draws the same on each run, so a failure can be repeated.
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        manager().GetRandomCameraCoordinates();
        ASSERT_GE(camera().distance, 22);
        ASSERT_LE(camera().distance, 58);
        ASSERT_GE(camera().rotationYAxis, 50);
        ASSERT_LE(camera().rotationYAxis, 99);
        ASSERT_GE(camera().height, 50);
        ASSERT_LE(camera().height, 99);
    }
}

TEST_F(CameraManagerTest, StopResumeTogglesTheCarBody) {
    Rigidbody* body = world.game().Player->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Compared with the state found, not a fixed value: the first call must flip it and the second
    // restore it.
    const bool before = body->isKinematic();
    manager().StopResumeTheCar();
    EXPECT_NE(body->isKinematic(), before);
    manager().StopResumeTheCar();
    EXPECT_EQ(body->isKinematic(), before);
}

}  // namespace
}  // namespace sc::test
