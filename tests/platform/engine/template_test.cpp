/*
 * Builds game objects from JSON templates and checks the result field by field. A template is
 * loaded by path or parsed from text, then Instantiate turns it into objects whose components get
 * their values and references before they wake. A captured log runs beside this: the good template
 * must leave it empty, and a bad input must add one line and cost no more than the part it names.
 * The later tests cover text that yields no template at all, repeated builds and the limits on
 * size and depth.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/layers.h"
#include "platform/engine/log.h"
#include "platform/engine/template_builder.h"
#include "test_components.h"

namespace sc::test {
namespace {

class TemplateTest : public ::testing::Test {
protected:
    TemplateWorld world;
    // Declared after world, so it starts once the world is up and holds only lines from the test
    // itself.
    Log::Capture log;

    const Template& Load(const char* path) {
        const Template* loaded = Template::Load(path);
        EXPECT_NE(loaded, nullptr) << path;
        return *loaded;
    }
};

TEST_F(TemplateTest, EveryKindOfFieldAndReferenceIsSetBeforeAwake) {
    GameObject& car = Instantiate(Load("templates/car"));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    EXPECT_EQ(car.name(), "Car");
    EXPECT_EQ(car.tag(), "Player");
    EXPECT_EQ(car.layer(), 8);
    EXPECT_EQ(car.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(car.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_NEAR(car.transform().eulerAngles().y, 90, 1e-3);

    TestCar* c = car.GetComponent<TestCar>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->referencesSetInAwake);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->count, -7);
    // Beyond 4294967295, the largest unsigned 32-bit value, so a reader that passes through 32
    // bits would spoil it.
    EXPECT_EQ(c->big, 5000000000);
    EXPECT_EQ(c->speed, 3.5f);
    EXPECT_EQ(c->precise, 0.125);
    EXPECT_EQ(c->label, "red");
    EXPECT_EQ(c->v2, Vec2(1, 2));
    EXPECT_EQ(c->v3, Vec3(1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are equal, which compares all four
    // parts in one check.
    EXPECT_NEAR(glm::dot(c->rot, Euler(Vec3(0, 90, 0))), 1, 1e-5);
    EXPECT_EQ(c->color.r, 1.0f);
    EXPECT_NEAR(c->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(c->tint.g, 1.0f);
    EXPECT_EQ(c->tint.a, 1.0f);
    EXPECT_EQ(c->gear, TestGear::Reverse);
    EXPECT_EQ(c->gearByNumber, TestGear::Drive);
    EXPECT_EQ(c->base_value, 9) << "fields of the base type";

    Transform& t = car.transform();
    GameObject& front = t.Find("Wheels/Front")->gameObject();
    GameObject& rear = t.Find("Wheels/Rear")->gameObject();
    EXPECT_EQ(c->com.get(), &t.Find("COM")->gameObject());
    EXPECT_EQ(c->comTransform.get(), t.Find("COM"));
    EXPECT_EQ(c->front.get(), front.GetComponent<TestWheel>());
    EXPECT_EQ(c->rear.get(), rear.GetComponent<TestWheel>()) << "a plain path takes the first of the type";
    ASSERT_EQ(c->wheels.size(), 2u);
    EXPECT_EQ(c->wheels[0], c->front);
    EXPECT_EQ(c->wheels[1], c->rear);
    EXPECT_EQ(c->self.get(), c);
    EXPECT_EQ(c->body.get(), &car);
    // Equal pointers, not equal contents: naming a template in a field and loading it by path give
    // one shared object.
    EXPECT_EQ(c->spare.get(), Template::Load("templates/wheel.json"));
    ASSERT_TRUE(c->paint);
    EXPECT_EQ(c->paint->text, "red");
    EXPECT_EQ(c->paint.path(), "paints/red.txt");
    EXPECT_EQ(c->started, world.engine.events().Get<OnTestStarted>("OnTestStarted"));
    EXPECT_EQ(c->settings.grip, 0.5f);
    EXPECT_EQ(c->settings.gears, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(c->presets.size(), 2u);
    EXPECT_EQ(c->presets[1].grip, 2.0f);
    EXPECT_EQ(c->presets[1].gears, (std::vector<int>{4}));

    // The included wheels: their own values and references, then the including template's.
    EXPECT_EQ(c->front->radius, 0.5f);
    EXPECT_EQ(c->rear->radius, 0.35f);
    EXPECT_EQ(c->front->car.get(), c) << "an override's path starts at the including template";
    // A path in the included template starts at that template's own root, so the rear wheel finds
    // the Hub below itself and not its neighbour's.
    EXPECT_EQ(c->rear->hub.get(), &rear.transform().Find("Hub")->gameObject());
    EXPECT_EQ(front.transform().localPosition(), Vec3(0, 0, 1.5f));

    EXPECT_EQ(WakeOrder(), (std::vector<std::string>{"TestCar Car", "TestWheel Front", "TestWheel Rear"}))
        << "top-down, and not on the inactive hubs";
    EXPECT_TRUE(c->CallOperation("ping")) << "operations of the base type";
    EXPECT_EQ(c->pings, 1);
}

TEST_F(TemplateTest, InstantiateAtAPoseUnderAParent) {
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetPosition(Vec3(10, 0, 0));
    // The pose given is in world space: under a holder at x = 10 the car still stands at (0, 5,
    // 0), so its local position has to be (-10, 5, 0). It replaces the template's own (1, 2, 3),
    // while the template's scale stays.
    GameObject& car = Instantiate(Load("templates/car"), Vec3(0, 5, 0), Quat(1, 0, 0, 0), &holder.transform());
    EXPECT_EQ(car.transform().parent(), &holder.transform());
    EXPECT_EQ(car.transform().position(), Vec3(0, 5, 0));
    EXPECT_EQ(car.transform().localScale(), Vec3(2, 2, 2));

    TemplateRef none;
    // An empty reference gives null instead of an object and logs one line; the car above logged
    // none, so the total is 1.
    EXPECT_EQ(Instantiate(none, Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TemplateTest, OperationsAreCalledByNameOnComponentsAddedInCode) {
    TestCar& car = GameObject::Create("Car").AddComponent<TestCar>();
    // The delay of 0.01 is shorter than the frame of 0.02, so one Frame is enough for the call to
    // come due.
    car.Invoke("ping", 0.01f);
    world.engine.Frame(0.02f);
    EXPECT_EQ(car.pings, 1);
    EXPECT_FALSE(car.CallOperation("no_such_operation"));
}

TEST_F(TemplateTest, OperationsTakeTheirOneValueConverted) {
    TestCar& car = GameObject::Create("Car").AddComponent<TestCar>();
    EXPECT_TRUE(car.CallOperation("sound_horn", true));
    EXPECT_TRUE(car.horn);
    EXPECT_TRUE(car.CallOperation("sound_horn", false));
    EXPECT_FALSE(car.horn);
    EXPECT_TRUE(car.CallOperation("set_throttle", 3)) << "a whole number for a number";
    EXPECT_EQ(car.throttle, 3.0f);
    // The result tells that the operation was found, not that the value fitted: the text turns
    // into 0, and because throttle stood at 3 the change can be seen.
    EXPECT_TRUE(car.CallOperation("set_throttle", std::string("fast"))) << "a text: the default";
    EXPECT_EQ(car.throttle, 0.0f);
    EXPECT_TRUE(car.CallOperation("set_plate", std::string("SC-1")));
    EXPECT_EQ(car.plate, "SC-1");
    EXPECT_TRUE(car.CallOperation("sound_horn")) << "no value: the default";
    EXPECT_FALSE(car.horn);
    EXPECT_TRUE(car.CallOperation("ping", true)) << "a value an operation does not take is dropped";
    EXPECT_EQ(car.pings, 1);
}

// Each bad input gets one log line naming the file and the place in it; the rest loads.
struct BadInput {
    const char* label;
    const char* text;  // a template, or null to instantiate `file`
    const char* file;
    const char* line;
    // Looks at the good part placed beside the bad one, to show that only the bad item was lost.
    std::function<void(GameObject&)> restLoaded;
};

void CheckWheelRadius(GameObject& object, float radius) {
    TestWheel* wheel = object.GetComponent<TestWheel>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->radius, radius);
}

TEST_F(TemplateTest, BadInputLogsOneLineWithFileAndPathAndTheRestLoads) {
    // Places are written as slash paths with indices from 0: /children/1/components/0/speed is the
    // first component of the second child. In a list a bad element keeps its place: [1, "x"] gives
    // {1, 0}, so the elements after it would not shift.
    const BadInput cases[] = {
        {"unknown type",
         R"({"components": [{"type": "Nope"}, {"type": "TestWheel", "radius": 2}]})", "bad.json",
         "Template bad.json: /components/0/type: unknown component type Nope",
         [](GameObject& o) { CheckWheelRadius(o, 2); }},
        {"unknown field", R"({"components": [{"type": "TestWheel", "radus": 1, "radius": 2}]})",
         "bad.json", "Template bad.json: /components/0/radus: TestWheel has no field of this name",
         [](GameObject& o) { CheckWheelRadius(o, 2); }},
        {"wrong kind", R"({"children": [{}, {"components": [{"type": "TestCar", "speed": "fast", "count": 3}]}]})",
         "bad.json", "Template bad.json: /children/1/components/0/speed: expected a number",
         [](GameObject& o) { EXPECT_EQ(o.transform().GetChild(1)->GetComponent<TestCar>()->count, 3); }},
        {"wrong kind in a list", R"({"components": [{"type": "TestCar", "presets": [{"gears": [1, "x"]}]}]})",
         "bad.json", "Template bad.json: /components/0/presets/0/gears/1: expected a 32-bit integer",
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<TestCar>()->presets.at(0).gears, (std::vector<int>{1, 0})); }},
        {"unknown enumeration name", R"({"components": [{"type": "TestCar", "gear": "Fifth", "count": 1}]})",
         "bad.json", "Template bad.json: /components/0/gear: no value named Fifth in this enumeration",
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<TestCar>()->count, 1); }},
        {"dangling reference",
         R"({"components": [{"type": "TestCar", "front": "@Nope:TestWheel", "body": "@"}]})", "bad.json",
         "Template bad.json: /components/0/front: @Nope:TestWheel names no object",
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<TestCar>()->body.get(), &o); }},
        {"reference of the wrong type",
         R"({"components": [{"type": "TestCar", "front": "@:TestCar", "label": "x"}]})", "bad.json",
         "Template bad.json: /components/0/front: @:TestCar is not a TestWheel",
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<TestCar>()->label, "x"); }},
        {"unknown event", R"({"components": [{"type": "TestCar", "started": "event:OnNothing", "count": 1}]})",
         "bad.json", "Template bad.json: /components/0/started: no event named OnNothing",
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<TestCar>()->count, 1); }},
        {"missing asset", R"({"components": [{"type": "TestCar", "paint": "asset:paints/none.txt", "count": 1}]})",
         "bad.json", "Template bad.json: /components/0/paint: no asset file paints/none.txt",
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<TestCar>()->count, 1); }},
        {"missing template", R"({"children": [{"template": "templates/none"}, {"name": "Next"}]})",
         "bad.json", "Template bad.json: /children/0/template: no template file templates/none.json",
         [](GameObject& o) { EXPECT_NE(o.transform().Find("Next"), nullptr); }},
        {"bad layer", R"({"layer": 40, "tag": "T"})", "bad.json",
         "Template bad.json: /layer: expected a layer name or a number from 0 to 31",
         [](GameObject& o) { EXPECT_EQ(o.tag(), "T"); }},
        {"unknown key", R"({"nmae": "X", "tag": "T"})", "bad.json", "Template bad.json: /nmae: unknown key",
         [](GameObject& o) { EXPECT_EQ(o.tag(), "T"); }},
        {"include cycle", nullptr, "templates/cycle_a",
         "Template templates/cycle_b.json: /children/0/template: template templates/cycle_a.json includes itself",
         [](GameObject& a) {
             // cycle_a includes cycle_b, which includes cycle_a again. Only that closing include
             // is dropped, so AfterA below B and AfterB below the root are still built.
             EXPECT_NE(a.transform().Find("B/AfterA"), nullptr);
             EXPECT_NE(a.transform().Find("AfterB"), nullptr);
         }},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.label);
        // A capture of its own for each case, so the count of 1 covers the parsing and building of
        // this input alone.
        Log::Capture captured;
        // The file name is just a label for the log lines, so no bad.json is needed. parsed owns
        // the template that source points to and must live until Instantiate is done.
        std::unique_ptr<Template> parsed = c.text ? Template::Parse(c.file, c.text) : nullptr;
        const Template* source = c.text ? parsed.get() : Template::Load(c.file);
        ASSERT_NE(source, nullptr);
        GameObject& object = Instantiate(*source);
        ASSERT_EQ(captured.lines().size(), 1u);
        EXPECT_EQ(captured.lines()[0], c.line);
        c.restLoaded(object);
    }
}

TEST_F(TemplateTest, TextThatIsNotAnObjectYieldsNoTemplate) {
    EXPECT_EQ(Template::Parse("bad.json", R"({"name": "Car", )"), nullptr);
    EXPECT_EQ(Template::Parse("list.json", "[1, 2]"), nullptr);
    EXPECT_EQ(Template::Load("templates/missing"), nullptr);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].rfind("Template bad.json: not valid JSON at byte ", 0), 0u) << log.lines()[0];
    EXPECT_EQ(log.lines()[1], "Template list.json: /: expected an object");
    EXPECT_EQ(log.lines()[2], "Template: no template file templates/missing.json");
}

TEST_F(TemplateTest, AProblemIsLoggedOnceHoweverOftenTheTemplateIsBuilt) {
    auto source = Template::Parse("bad.json", R"({"components": [{"type": "Nope"}]})");
    // Two builds of one Template meet the same unknown type, yet the count stays at 1.
    Instantiate(*source);
    Instantiate(*source);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TemplateTest, DeepNestingIsCutOffWithOneLine) {
    std::string text = R"({"name": "0"})";
    // Wraps the text from the inside out: the object named 0 ends up deepest, below 200 others.
    for (int i = 0; i < 200; ++i) text = R"({"children": [)" + text + "]}";
    auto source = Template::Parse("deep.json", text);
    // Too much depth is no parse failure: the template exists, and the levels past the limit are
    // given up together with one log line, not one each.
    ASSERT_NE(source, nullptr);
    Instantiate(*source);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("objects nested too deeply"), std::string::npos);
}

TEST_F(TemplateTest, WhatATemplateMayAskForIsBoundedWithOneLineEach) {
    std::string components = R"({"name": "Crowded", "components": [)";
    // Goes 500 past the limit, so a line for each refused component would show up as a count far
    // above one.
    for (size_t i = 0; i < TemplateBuilder::kMaxComponents + 500; ++i)
        components += std::string(i ? "," : "") + R"({"type": "TestWheel"})";
    components += "]}";
    // The template is a temporary that is gone after this statement, so the built object must not
    // lean on it.
    GameObject& crowded = Instantiate(*Template::Parse("crowded.json", components));
    EXPECT_EQ(crowded.components().size(), TemplateBuilder::kMaxComponents + 1) << "and its transform";

    std::string children = R"({"name": "Crowd", "children": [)";
    for (int i = 0; i < TemplateBuilder::kMaxObjects + 500; ++i)
        children += std::string(i ? "," : "") + "{}";
    children += "]}";
    GameObject& crowd = Instantiate(*Template::Parse("crowd.json", children));
    // 20500 children are asked for; of the 20000 objects allowed the root takes one, which leaves
    // 19999.
    EXPECT_EQ(crowd.transform().childCount(), TemplateBuilder::kMaxObjects - 1) << "the root counts";

    ASSERT_EQ(log.lines().size(), 2u);
    // The limits 256 and 20000 stand here as text, so a change of kMaxComponents or kMaxObjects
    // needs these lines changed too.
    EXPECT_NE(log.lines()[0].find("more than 256 components on one object"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("more than 20000 objects in one template"), std::string::npos);
}

}  // namespace
}  // namespace sc::test
