#pragma once
// Names of the 32 object layers, so that templates and physics masks can say "Car" or "Road"
// instead of a number. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and
// 5 "UI" are named from the start; the game names the others at start-up.

#include <string>
#include <string_view>

namespace sc {

class Layers {
public:
    static constexpr int kCount = 32;

    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or an empty text for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    /// Names a layer (0 to 31); an empty name clears it. Logs and ignores a bad layer.
    static void SetName(int layer, std::string name);
};

}  // namespace sc
