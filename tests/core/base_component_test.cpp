/*
 * Checks that destroying a component empties its registered lists, tables, references and event
 * pointers while plain values stay. The test fills a component with one field of each sort,
 * destroys its object at once and then reads the fields back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "save/game_tables.h"

namespace sc::test {
namespace {

struct Holder {
    std::vector<int> numbers;
    std::string label;
    // Registering the record's own fields lets the clearing reach inside it: its list is emptied
    // and its label stays.
    static void Describe(Fields<Holder>& f) {
        f.add("numbers", &Holder::numbers).add("label", &Holder::label);
    }
};

// A component with a field of every kind that holds something.
class Keeper final : public BaseComponent {
public:
    std::vector<int> list;
    IntDictionary table;
    Holder record;
    Ref<GameObject> object;
    Ref<Transform> component;
    OnCutSceneEnded* event = nullptr;
    int count = 0;
    std::string text;
    // Left out of Describe on purpose, to show that clearing goes by registration and not by type.
    std::vector<int> unregistered;

    static void Describe(Fields<Keeper>& f) {
        f.add("list", &Keeper::list).add("table", &Keeper::table).add("record", &Keeper::record);
        f.add("object", &Keeper::object).add("component", &Keeper::component);
        f.add("event", &Keeper::event).add("count", &Keeper::count).add("text", &Keeper::text);
    }
};

TEST(BaseComponent, DestroyedComponentLetsGoOfWhatItsFieldsHold) {
    ComponentRegistry::Register<Keeper>("BaseComponentTestKeeper");
    // Declared before the engine so that it is destroyed after it.
    OnCutSceneEnded ended;
    Engine engine;
    GameObject& other = GameObject::Create("Other");
    Keeper& keeper = GameObject::Create("Keeper").AddComponent<Keeper>();
    keeper.list = {1, 2};
    keeper.table.Set(GameplayEnvironment::Beach, 4);
    keeper.record = {{7}, "kept"};
    keeper.object = &other;
    keeper.component = &other.transform();
    keeper.event = &ended;
    keeper.count = 5;
    keeper.text = "kept";
    keeper.unregistered = {9};

    engine.DestroyImmediate(keeper.gameObject());  // memory stays until the end of the frame

    // These reads are valid only until the frame ends, so no frame may run before them.
    EXPECT_TRUE(keeper.list.empty());
    EXPECT_TRUE(keeper.table.empty());
    EXPECT_TRUE(keeper.record.numbers.empty());
    // The stored identifier is compared because the other object is still alive: the reference
    // itself must have been emptied.
    EXPECT_EQ(keeper.object.id(), ObjectId{});
    EXPECT_EQ(keeper.component.id(), ObjectId{});
    EXPECT_EQ(keeper.event, nullptr);
    EXPECT_EQ(keeper.count, 5) << "plain values stay";
    EXPECT_EQ(keeper.record.label, "kept");
    EXPECT_EQ(keeper.unregistered, std::vector<int>{9}) << "only the registered fields";
    EXPECT_TRUE(other.alive()) << "what it referred to lives on";
}

}  // namespace
}  // namespace sc::test
