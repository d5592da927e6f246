#pragma once
// A UI event's call of a component operation by name, as layouts write it:
//   { "target": "@Controls:Inputs", "operation": "gas_input", "argument": true }
// "argument" (a flag, number or text) is passed to an operation that takes a value; without
// it the event's own value is passed (a toggle's state, a slider's value, a field's text).

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

/// Templates write an operation's argument as a JSON flag, number or text.
const FieldCodec& CodecFor(FieldTag<OperationArgument>);

struct OperationBinding {
    Ref<Component> target;
    std::string operation;
    OperationArgument argument;  ///< none: the event's own value

    /// Calls the operation; a missing target or operation is logged, naming `owner`.
    void Invoke(const std::string& owner, const OperationArgument& eventValue = {}) const;

    static void Describe(Fields<OperationBinding>& f) {
        f.add("target", &OperationBinding::target)
            .add("operation", &OperationBinding::operation)
            .add("argument", &OperationBinding::argument);
    }
};

/// Calls each binding in order.
void InvokeAll(const std::vector<OperationBinding>& bindings, const std::string& owner,
               const OperationArgument& eventValue = {});

}  // namespace sc
