/*
 * Checks how a level's container turns device memory, device tier and environment light into
 * settings and active objects, and how it runs finish effects and keeps track of broken props. A
 * fixture builds a small level inside its own engine. The settings tests call SetQualityPreference
 * and read the outcome from global render and quality settings or from the objects themselves.
 * Memory size and tier are global too, so the fixture resets both after each test. The finish test
 * sends game states and steps the clock by hand, while the prop tests read the container's records
 * and the captured log.
 */
#include "level/level_items_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace sc {
namespace {

// A level root with two of each tier-bound object, three camera triggers (one per tier) and
// three finish-area effects.
class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() {
        GameObject& root = GameObject::Create("Level");
        level = &root.AddComponent<LevelItemsContainer>();
        for (int i = 0; i < 2; ++i) {
            level->LightObjects.emplace_back(Child("Light"));
            level->ObjectsToEnable.emplace_back(Child("LowDetail"));
            level->ObjectsToDisable.emplace_back(Child("HighDetail"));
        }
        // The triggers are added in the order Low, Mid, High, and the expected lists in the tier
        // test rely on that order.
        for (DeviceTier tier : {DeviceTier::Low, DeviceTier::Mid, DeviceTier::High}) {
            CameraTriggerObject& trigger = Child("View").AddComponent<CameraTriggerObject>();
            trigger.deviceTier = tier;
            level->cameraTriggers.emplace_back(trigger);
        }
        for (int i = 0; i < 3; ++i) {
            ParticleSystem& effect = Child("Firework").AddComponent<ParticleSystem>();
            level->Finish_Area_Particles.emplace_back(effect);
        }
    }
    // Both values outlive the fixture, so without this a test would hand its memory size or tier
    // on to the next one.
    ~ContainerTest() override {
        Device::SetMemoryOverride(std::nullopt);
        RecordDeviceTier(DeviceTier::High);
    }
    // Parents the object to the level root, so level must be set before the first call.
    GameObject& Child(const std::string& name) {
        return GameObject::Create(name, &level->transform());
    }
    // True needs both objects active, while a single inactive one is enough for false.
    static bool Active(const std::vector<Ref<GameObject>>& objects) {
        return objects[0]->activeSelf() && objects[1]->activeSelf();
    }
    std::vector<bool> TriggersActive() const {
        std::vector<bool> out;
        for (const auto& trigger : level->cameraTriggers) out.push_back(trigger->gameObject().activeSelf());
        return out;
    }
    std::vector<bool> EffectsPlaying() const {
        std::vector<bool> out;
        for (const auto& effect : level->Finish_Area_Particles) out.push_back(effect->isPlaying());
        return out;
    }

    // Declared first, so the engine exists before the constructor body creates objects in it and
    // is destroyed after the log capture.
    Engine engine;
    Log::Capture quiet;
    LevelItemsContainer* level = nullptr;
};

TEST_F(ContainerTest, MemorySizeChoosesQualityFrameRateAndFog) {
    struct Case {
        int megabytes;
        MemoryQuality expected;
    };
    // The sizes sit on both sides of each limit: fog comes on between 3499 and 3500 MB, and
    // quality 2 with 60 frames per second between 3999 and 4000. Each expected value lists quality
    // level, frame rate and fog.
    const std::vector<Case> cases = {{1024, {0, 30, false}}, {3499, {0, 30, false}},
                                     {3500, {0, 30, true}},  {3999, {0, 30, true}},
                                     {4000, {2, 60, true}},  {12000, {2, 60, true}}};
    for (const Case& c : cases) {
        // The override must be in place before the call below, which is where the memory size is
        // turned into settings.
        Device::SetMemoryOverride(c.megabytes);
        level->SetQualityPreference(EnvironmentLight{});
        const MemoryQuality applied{QualitySettings::GetQualityLevel(), Application::targetFrameRate,
                                    RenderSettings::fog};
        EXPECT_EQ(applied, c.expected) << c.megabytes << " MB";
    }
}

TEST_F(ContainerTest, DeviceTierSwitchesLightsDetailAndCameraTriggers) {
    struct Case {
        DeviceTier tier;
        bool lights, toEnable, toDisable;
        std::vector<bool> triggers;  ///< Low, Mid and High triggers
    };
    // Only Low turns the lights off and only High shows the high detail. A camera trigger stays
    // active when its tier is at or above the device's: on Mid the Low trigger goes off, while Mid
    // and High stay.
    const std::vector<Case> cases = {
        {DeviceTier::Low, false, true, false, {true, true, true}},
        {DeviceTier::Mid, true, true, false, {false, true, true}},
        {DeviceTier::High, true, false, true, {false, false, true}},
    };
    // The same level runs through all tiers, so objects must also be switched back on: the lights
    // are off after Low and have to return on Mid.
    for (const Case& c : cases) {
        RecordDeviceTier(c.tier);
        level->SetQualityPreference(EnvironmentLight{});
        EXPECT_EQ(Active(level->LightObjects), c.lights) << EnumName(c.tier);
        EXPECT_EQ(Active(level->ObjectsToEnable), c.toEnable) << EnumName(c.tier);
        EXPECT_EQ(Active(level->ObjectsToDisable), c.toDisable) << EnumName(c.tier);
        EXPECT_EQ(TriggersActive(), c.triggers) << EnumName(c.tier);
    }
}

TEST_F(ContainerTest, EnvironmentColoursReachTheRenderSettings) {
    const EnvironmentLight desert{{0.6f, 0.6f, 0.7f, 1}, {0.6f, 0.5f, 0.4f, 1}, {1, 0.8f, 0.6f, 1}};
    level->SetQualityPreference(desert);
    EXPECT_EQ(RenderSettings::ambientSkyColor, desert.SkyColor);
    EXPECT_EQ(RenderSettings::ambientEquatorColor, desert.EquatorColor);
    EXPECT_EQ(RenderSettings::fogColor, desert.FogColor);
    EXPECT_EQ(level->currentLevelLightData, desert);
}

TEST_F(ContainerTest, FogRangeSkyAndSunComeFromTheEnvironmentAndAZeroSunLeavesTheScenes) {
    // Sun and camera stand outside the level root and are never handed to the container, so it has
    // to find them itself.
    Light& sun = GameObject::Create("Sun").AddComponent<Light>();
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    EnvironmentLight beach;
    beach.GroundColor = {0.36f, 0.42f, 0.4f, 1};
    beach.FogStartDistance = 100;
    beach.FogEndDistance = 800;
    beach.BackgroundColor = {0.42f, 0.72f, 0.95f, 1};
    beach.SunColor = {1, 0.97f, 0.9f, 1};
    beach.SunIntensity = 0.7f;
    beach.SunRotation = Vec3(50, -60, 0);
    level->SetQualityPreference(beach);
    EXPECT_EQ(RenderSettings::ambientGroundColor, beach.GroundColor);
    EXPECT_EQ(RenderSettings::fogStartDistance, 100);
    EXPECT_EQ(RenderSettings::fogEndDistance, 800);
    EXPECT_EQ(camera.backgroundColor, beach.BackgroundColor);
    EXPECT_EQ(sun.color, beach.SunColor);
    EXPECT_FLOAT_EQ(sun.intensity, 0.7f);
    // Directions are compared instead of angles, since different angle triples can describe the
    // same rotation.
    const Vec3 along = sun.transform().forward();
    const Vec3 expected = Euler(Vec3(50, -60, 0)) * Vec3(0, 0, 1);
    EXPECT_LT(glm::distance(along, expected), 1e-3f) << "the sun shines from the data's angle";

    // Only the intensity and the colour differ from beach. Red would show at once if the zero
    // intensity did not keep the sun from being changed.
    EnvironmentLight unlit = beach;
    unlit.SunIntensity = 0;
    unlit.SunColor = Color::red;
    level->SetQualityPreference(unlit);
    EXPECT_EQ(sun.color, beach.SunColor) << "no sun in the data: the scene's sun stays";
}

TEST_F(ContainerTest, FinishAreaEffectsStartOneByOneAfterPreCompleteAndWaitForAPause) {
    OnGameStateChanged changed;
    // The container was enabled when the fixture added it, before it had this event, so it is
    // switched off and on below to subscribe.
    level->OnGameStateChangedEvent = &changed;
    level->SetEnabled(false);
    level->SetEnabled(true);  // subscribes to the event just set
    level->SetQualityPreference(EnvironmentLight{});
    EXPECT_EQ(EffectsPlaying(), (std::vector<bool>{false, false, false})) << "stopped at set-up";

    changed.InvokeEvent(GameState::GamePlay);
    // A whole second passes, longer than the last effect needs after PreComplete, so a wrong start
    // on GamePlay could not go unseen.
    engine.Frame(1);
    EXPECT_EQ(EffectsPlaying(), (std::vector<bool>{false, false, false})) << "only PreComplete";

    changed.InvokeEvent(GameState::PreComplete);
    // -1 marks an effect not yet seen playing, so only its first start is recorded.
    std::vector<double> started(3, -1);
    for (double t = 0; t < 1; t += 0.01) {
        // The effects are due 0.2, 0.4 and 0.6 s of game time after PreComplete. The pause falls
        // after the first, so the other two appear at about 0.5 and 0.7 on the loop's clock.
        if (t > 0.25 && t < 0.35) Time::SetTimeScale(0);  // a pause of 0.1 s
        else Time::SetTimeScale(1);
        engine.Frame(0.01f);
        // The frame has already run, so an effect seen now started by t + 0.01, the end of that
        // frame. The tolerance of 0.015 below allows one and a half frames.
        for (size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && level->Finish_Area_Particles[i]->isPlaying()) started[i] = t + 0.01;
    }
    EXPECT_NEAR(started[0], 0.2, 0.015);
    EXPECT_NEAR(started[1], 0.5, 0.015) << "0.4 s of game time, after the 0.1 s pause";
    EXPECT_NEAR(started[2], 0.7, 0.015);
    // changed is a local and is destroyed before the fixture's level, so the container must have
    // let go of it by then.
    level->SetEnabled(false);  // lets go of the event, which this test owns
    level->OnGameStateChangedEvent = nullptr;
}

TEST_F(ContainerTest, PlayEffectsActivatesOnlyTheEffectsNotYetActive) {
    ParticleSystem& confetti = Child("Confetti").AddComponent<ParticleSystem>();
    // With this off, activating the object does not start the effect by itself, so isPlaying()
    // below shows that play_effects played it.
    confetti.playOnAwake = false;
    confetti.gameObject().SetActive(false);
    ParticleSystem& running = Child("Running").AddComponent<ParticleSystem>();
    // Stopped but still active: play_effects must go by the active flag, as going by isPlaying()
    // would start this one.
    running.Stop();
    level->level_comp_ = {confetti, running};
    level->play_effects();
    EXPECT_TRUE(confetti.gameObject().activeSelf());
    EXPECT_TRUE(confetti.isPlaying());
    EXPECT_FALSE(running.isPlaying()) << "an active effect is left as it is";
    // Confetti is now active but stopped, the same state as running, so the second call has to
    // pass it over.
    confetti.Stop();
    level->play_effects();
    EXPECT_FALSE(confetti.isPlaying()) << "a second call restarts nothing";
}

TEST_F(ContainerTest, BrokenPropsAreRecordedOnceEachInTheOrderTheyBroke) {
    auto a = std::make_shared<PropItemCoordinate>(Vec3(0, 0, 10), Quat(1, 0, 0, 0), Vec3(1));
    auto b = std::make_shared<PropItemCoordinate>(Vec3(0, 0, 20), Quat(1, 0, 0, 0), Vec3(1));
    auto twin = std::make_shared<PropItemCoordinate>(*a);  // equal values, another record
    level->AddPropItem(PropType::Fence, a);
    level->AddPropItem(PropType::Fence, b);
    level->AddPropItem(PropType::Fence, a);
    level->AddPropItem(PropType::Fence, twin);
    // The Fence list has gone from a, b to b, a and then b, a, twin. Reporting b as a Barrel adds
    // it to a separate list and leaves its Fence entry alone.
    level->AddPropItem(PropType::Barrel, b);
    using Records = std::vector<std::shared_ptr<PropItemCoordinate>>;
    EXPECT_EQ(level->Level_Prop_Items[PropType::Fence], (Records{b, a, twin}))
        << "a record reported again moves to the end; records are told apart by identity";
    EXPECT_EQ(level->Level_Prop_Items[PropType::Barrel], (Records{b}));
}

TEST_F(ContainerTest, ARespawnWithoutBrokenPropsCountsNothingTwiceAndCreatesNothing) {
    // Counted before the call, so any object the respawn created would change the number.
    const size_t objects = engine.Objects().size();
    level->RespawnPropItems();
    const std::vector<std::string> lines = quiet.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Respawning prop items count is 0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RespawnBrokenItems:0"), lines.end());
    EXPECT_EQ(engine.Objects().size(), objects);
}

TEST_F(ContainerTest, AKindWithoutATemplateIsSkippedAndForgotten) {
    // The fixture sets up no prop templates, so this record has nothing to be rebuilt from.
    level->AddPropItem(PropType::Chain,
                       std::make_shared<PropItemCoordinate>(Vec3(0), Quat(1, 0, 0, 0), Vec3(1)));
    level->RespawnPropItems();
    // The map itself must be empty, so the Chain entry has to be removed and not just its list
    // cleared.
    EXPECT_TRUE(level->Level_Prop_Items.empty());
    EXPECT_TRUE(level->RetrievedProps.empty());
    const std::vector<std::string> lines = quiet.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Item is null for ChainLevel"), lines.end());
}

}  // namespace
}  // namespace sc
