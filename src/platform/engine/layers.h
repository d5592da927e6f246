#pragma once
// The 32 layers a game object can be on, and their names: templates name them ("layer": "Car")
// and physics masks are made from them. Kept in the engine, below physics, so templates can read
// them.

#include <initializer_list>
#include <string>
#include <string_view>

namespace sc {

/// Layer names. Built in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
/// The other slots (3 and 6 to 31) are free for the game to name, e.g. "Car" or "Ground".
/// Names are set once at start-up, on the main thread.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    /// The layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    /// Names a free layer (an empty name frees it again). Built-in layers keep their names;
    /// false, with a log line, when the layer is built in, out of range or the name is taken.
    static bool SetLayerName(int layer, std::string name);
    /// Bit mask of the named layers; unknown names are logged and add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// True for a layer in 0..31.
    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
};

}  // namespace sc
