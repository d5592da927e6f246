// Car templates with parts missing: each missing part is named in the log; a car that can still
// be driven spawns and drives, one that cannot ends the level with a clear line.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/files.h"
#include "test_track.h"

namespace sc::test {
namespace {

// The red rocket car's template with `edit` applied to its JSON.
std::unique_ptr<Template> EditedCar(const std::function<void(nlohmann::json&)>& edit) {
    auto json = nlohmann::json::parse(
        ReadAllText(std::string(STUNTCAR_ASSETS) + "/vehicles/rocket_car_red.json").value());
    edit(json);
    return Template::Parse("edited_car", json.dump());
}

nlohmann::json& Controller(nlohmann::json& car) {
    for (auto& c : car["components"])
        if (c["type"] == "CarController") return c;
    return car;
}

bool Logged(const Log::Capture& log, const std::string& text) {
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

TEST(CarTemplate, AMissingWheelIsNamedAndTheCarStillDrives) {
    TestTrack track(0);
    auto broken = EditedCar([](nlohmann::json& car) {
        Controller(car).erase("fr");
        Controller(car).erase("speedi_effects");
    });
    Log::Capture log;
    const Vec3 start(0, 1.5f, 200);  // dropped onto its springs, as at a start point
    GameObject& car = Instantiate(*broken, start, Quat(1, 0, 0, 0));
    track.RunFor(0.5);
    EXPECT_TRUE(Logged(log, "no front-right wheel (fr)"));
    EXPECT_TRUE(Logged(log, "no speed-lines emitter (speedi_effects)"));
    EXPECT_TRUE(car.GetComponent<CarController>()->isActiveAndEnabled());
    track.controls().gas_input(true);
    track.RunFor(3);
    EXPECT_GT(car.transform().position().z, start.z + 25) << "drives on, if more slowly";
}

TEST(CarTemplate, ACarWithoutWheelsEndsTheLevelWithAClearLine) {
    TestTrack track(0);
    auto broken = EditedCar([](nlohmann::json& car) {
        for (const char* wheel : {"fr", "fl", "lb", "lr"}) Controller(car).erase(wheel);
        Controller(car)["input_wheel"] = nlohmann::json::array();
    });
    Log::Capture log;
    GameObject& car = Instantiate(*broken, Vec3(0, 1, 200), Quat(1, 0, 0, 0));
    track.RunFor(0.1);
    EXPECT_TRUE(Logged(log, "cannot be driven without driven wheels"));
    EXPECT_FALSE(car.GetComponent<CarController>()->enabled());
    EXPECT_TRUE(track.world.RunUntilState(GameState::LevelFail, 5));
}

}  // namespace
}  // namespace sc::test
