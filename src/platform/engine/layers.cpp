/*
 * Maps layer numbers to names and back, and builds bit masks from names, all from one table
 * created on first use. After that SetLayerName is the only writer; it keeps the names unique, so
 * a lookup has at most one match.
 */
#include "platform/engine/layers.h"

#include <array>

#include "platform/engine/log.h"

namespace sc {
namespace {

struct LayerNames {
    std::array<std::string, Layers::kCount> names;
    LayerNames() {
        names[Layers::kDefault] = "Default";
        names[Layers::kTransparentFX] = "TransparentFX";
        names[Layers::kIgnoreRaycast] = "Ignore Raycast";
        names[Layers::kWater] = "Water";
        names[Layers::kUI] = "UI";
    }
};

LayerNames& Names() {
    static LayerNames table;
    return table;
}

bool IsBuiltIn(int layer) {
    return layer == Layers::kDefault || layer == Layers::kTransparentFX ||
           layer == Layers::kIgnoreRaycast || layer == Layers::kWater || layer == Layers::kUI;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Names().names;
    for (int layer = 0; layer < kCount; ++layer)
        if (names[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return IsValid(layer) ? Names().names[static_cast<size_t>(layer)] : std::string();
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (!IsValid(layer) || IsBuiltIn(layer)) {
        Log::Warning("Layers: layer {0} cannot be named {1}", layer, name);
        return false;
    }
    const int owner = NameToLayer(name);
    // Giving a layer the name it already has passes. An empty name has no owner, so it clears the
    // entry.
    if (owner >= 0 && owner != layer) {
        Log::Warning("Layers: the name {0} already belongs to layer {1}", name, owner);
        return false;
    }
    Names().names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    // Names on layers 0 and 3 give 1 | 8 = 9. An unknown name is logged and adds no bit; a
    // repeated one changes nothing.
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning("Layers: no layer is named {0}", std::string(name));
        else
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace sc
