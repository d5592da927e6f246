/*
 * Reads an operation's argument from JSON and later calls the named operation on the target
 * component. Invoke picks between the stored argument and the event's value, and InvokeAll runs a
 * list of bindings in order; a failed one is logged and the rest still run.
 */
#include "platform/ui/operation_binding.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace sc {
namespace {

class ArgumentCodec final : public FieldCodec {
public:
    // The JSON type chooses the stored type. A whole number that does not fit an int, such as
    // 3000000000, falls through to float. Null clears the argument, and an array or object reports
    // an error and leaves it unchanged.
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        auto& argument = *static_cast<OperationArgument*>(value);
        if (json.is_boolean())
            argument = json.get<bool>();
        else if (json.is_number_integer() && json.get<int64_t>() == json.get<int>())
            argument = json.get<int>();
        else if (json.is_number())
            argument = json.get<float>();
        else if (json.is_string())
            argument = json.get<std::string>();
        else if (json.is_null())
            argument = std::monostate{};
        else
            reader.Error("expected a flag, a number or a text");
    }
};

}  // namespace

const FieldCodec& CodecFor(FieldTag<OperationArgument>) {
    static const ArgumentCodec codec;
    return codec;
}

void OperationBinding::Invoke(const std::string& owner, const OperationArgument& eventValue) const {
    Component* component = target.get();
    if (!component) {
        Log::Warning("UI: {0}: the target of {1} is missing", owner, operation);
        return;
    }
    // Only an empty argument yields to the event's value; a stored false, 0 or empty text still
    // counts as an argument.
    const OperationArgument& value =
        std::holds_alternative<std::monostate>(argument) ? eventValue : argument;
    if (!component->CallOperation(operation, value))
        Log::Warning("UI: {0}: {1} has no operation named {2}", owner, component->name(),
                     operation);
}

void InvokeAll(const std::vector<OperationBinding>& bindings, const std::string& owner,
               const OperationArgument& eventValue) {
    for (const OperationBinding& binding : bindings) binding.Invoke(owner, eventValue);
}

}  // namespace sc
