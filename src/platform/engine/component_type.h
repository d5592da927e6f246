#pragma once
// What the engine knows of a registered component type: how to make one, which hooks it has,
// and the operations it offers by name (for timed calls, buttons and scripted presses).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class Component;

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = 0;
    std::vector<OperationInfo> operations;

    const OperationInfo* FindOperation(std::string_view operation) const {
        for (const auto& op : operations)
            if (op.name == operation) return &op;
        return nullptr;
    }
};

}  // namespace sc
