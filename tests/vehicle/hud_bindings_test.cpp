// The drawn HUD's driving buttons call the car's controls by name: every name they use must be
// an operation the game's Inputs offers, or a press would do nothing in the shipped game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/component_types.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/files.h"

namespace sc::test {
namespace {

void CollectOperations(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        if (node.contains("operation") && node["operation"].is_string())
            out.push_back(node["operation"].get<std::string>());
        for (const auto& [key, value] : node.items()) CollectOperations(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectOperations(value, out);
    }
}

TEST(HudBindings, EveryDrivingButtonNamesAnOperationOfInputs) {
    RegisterComponentTypes();
    const ComponentType* inputs = ComponentRegistry::Find("Inputs");
    ASSERT_NE(inputs, nullptr);
    const auto text = ReadAllText(std::string(STUNTCAR_ASSETS) + "/ui/gameplay_hud.json");
    ASSERT_TRUE(text);
    std::vector<std::string> operations;
    CollectOperations(nlohmann::json::parse(*text), operations);
    for (const char* control :
         {"gas_input", "reverse_input", "brake_input", "front_flip", "back_flip"}) {
        EXPECT_NE(std::find(operations.begin(), operations.end(), control), operations.end())
            << "the HUD has no button for " << control;
        EXPECT_NE(inputs->FindOperation(control), nullptr) << control;
    }
}

}  // namespace
}  // namespace sc::test
