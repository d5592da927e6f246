/*
 * Gives the template tests a small set of components to build and inspect. Each Describe pairs
 * names with member pointers, so fields and operations can be reached by name, and TestCar and
 * TestWheel point at each other to exercise references between components. Their Awake methods
 * append to one shared list, from which a test can read the wake order, and TestCar also notes
 * there whether its references were already filled in. Constructing a TemplateWorld does the
 * registration all of this needs and empties the list.
 */
#pragma once
// Component types that templates in tests/assets name, with a field of every kind.

#include <string>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_asset_registry.h"
#include "platform/engine/layers.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"

namespace sc::test {

enum class TestGear { Park, Drive, Reverse };
// The enumerators are listed a second time by hand, so one added to TestGear has to be added here
// too.
SC_ENUM_NAMES(TestGear, Park, Drive, Reverse)

class OnTestStarted final : public EventAsset<> {};

/// Names of the components woken, in order.
inline std::vector<std::string>& WakeOrder() {
    // The function is inline, so its static list is one and the same in all files that include
    // this header, and it lives on from one test to the next.
    static std::vector<std::string> order;
    return order;
}

/// An asset type: the text of its file.
struct TestPaint {
    std::string text;
};

struct TestSettings {
    float grip = 0;
    std::vector<int> gears;
    static void Describe(Fields<TestSettings>& f) {
        f.add("grip", &TestSettings::grip).add("gears", &TestSettings::gears);
    }
};

// Declared ahead because TestWheel holds a Ref to TestCar while TestCar holds Refs to TestWheel.
class TestCar;

class TestWheel : public Component {
public:
    float radius = 0;
    Ref<GameObject> hub;
    Ref<TestCar> car;
    void Awake() override { WakeOrder().push_back("TestWheel " + name()); }
    static void Describe(Fields<TestWheel>& f) {
        f.add("radius", &TestWheel::radius).add("hub", &TestWheel::hub).add("car", &TestWheel::car);
    }
};

// Base class whose operations take no argument, a bool, a float and a string. Each leaves its mark
// in a public field, so a test can see that a call made by name arrived with its argument. It is
// not registered under a name of its own below; TestCar brings it in.
class TestBase : public Component {
public:
    int base_value = 0;
    int pings = 0;
    bool horn = false;
    float throttle = 0;
    std::string plate;
    void ping() { ++pings; }
    void sound_horn(bool pressed) { horn = pressed; }
    void set_throttle(float value) { throttle = value; }
    void set_plate(const std::string& text) { plate = text; }
    static void Describe(Fields<TestBase>& f) {
        f.add("base_value", &TestBase::base_value).op("ping", &TestBase::ping);
        f.op("sound_horn", &TestBase::sound_horn).op("set_throttle", &TestBase::set_throttle);
        f.op("set_plate", &TestBase::set_plate);
    }
};

class TestCar final : public TestBase {
public:
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Vec2 v2{0};
    Vec3 v3{0};
    Quat rot{1, 0, 0, 0};
    Color color;
    Color tint;
    TestGear gear = TestGear::Park;
    TestGear gearByNumber = TestGear::Park;
    Ref<GameObject> com;
    Ref<Transform> comTransform;
    Ref<TestWheel> front, rear;
    std::vector<Ref<TestWheel>> wheels;
    Ref<TestCar> self;
    Ref<GameObject> body;
    TemplateRef spare;
    AssetRef<TestPaint> paint;
    OnTestStarted* started = nullptr;
    TestSettings settings;
    std::vector<TestSettings> presets;

    // Left out of Describe because it is a result, not an input. False means that Awake has not
    // run or that some reference was missing when it did.
    bool referencesSetInAwake = false;
    void Awake() override {
        WakeOrder().push_back("TestCar " + name());
        // The order of the chain matters: front is tested before it is dereferenced, and the size
        // of wheels before its elements are read, so a missing reference gives false instead of a
        // crash. The last two terms look inside the wheel, to show that its own fields were filled
        // before this Awake and not just that the wheel existed.
        referencesSetInAwake = com && comTransform && front && rear && wheels.size() == 2 &&
                               wheels[0] && wheels[1] && self && body && spare && paint && started &&
                               front->radius == 0.5f && front->car.get() == this;
    }
    static void Describe(Fields<TestCar>& f) {
        // TestBase describes itself against its own Fields type, so its members are taken in
        // through base rather than listed again.
        f.base<TestBase>();
        f.add("flag", &TestCar::flag).add("count", &TestCar::count).add("big", &TestCar::big);
        f.add("speed", &TestCar::speed).add("precise", &TestCar::precise).add("label", &TestCar::label);
        f.add("v2", &TestCar::v2).add("v3", &TestCar::v3).add("rot", &TestCar::rot);
        f.add("color", &TestCar::color).add("tint", &TestCar::tint);
        f.add("gear", &TestCar::gear).add("gearByNumber", &TestCar::gearByNumber);
        f.add("com", &TestCar::com).add("comTransform", &TestCar::comTransform);
        f.add("front", &TestCar::front).add("rear", &TestCar::rear).add("wheels", &TestCar::wheels);
        f.add("self", &TestCar::self).add("body", &TestCar::body).add("spare", &TestCar::spare);
        f.add("paint", &TestCar::paint);
        f.add("started", &TestCar::started).add("settings", &TestCar::settings);
        f.add("presets", &TestCar::presets);
    }
};

inline void RegisterTestComponents() {
    ComponentRegistry::Register<TestWheel>("TestWheel");
    ComponentRegistry::Register<TestCar>("TestCar");
}

/// An engine with the test components registered, the test event declared, layer 8 named "Car"
/// and the assets folder pointed at tests/assets.
struct TemplateWorld {
    Engine engine;
    // The engine member is already built when this body runs, so its event registry can be used
    // here.
    TemplateWorld() {
        RegisterTestComponents();
        engine.events().Declare<OnTestStarted>("OnTestStarted");
        Layers::SetLayerName(8, "Car");
        Resources::SetRoot(STUNTCAR_TEST_ASSETS);
        // The loader ignores its first argument and keeps the bytes unchanged as the text.
        Resources::RegisterLoader<TestPaint>([](std::string_view, const std::string& bytes) {
            return std::make_shared<const TestPaint>(TestPaint{bytes});
        });
        // Drops the names left by an earlier test, so that the order seen by this one starts
        // empty.
        WakeOrder().clear();
    }
};

}  // namespace sc::test
