#pragma once
// The sun: a directional light shining along its object's forward. The first enabled one
// lights the scene; its shadow is drawn on quality levels above 0.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Light final : public Component {
public:
    Color color = Color::white;
    float intensity = 1;
    bool shadows = true;  ///< casts the sun's shadow where the quality level allows

    /// The light of the scene, or null.
    static Light* sun();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<Light>& f) {
        f.add("color", &Light::color)
            .add("intensity", &Light::intensity)
            .add("shadows", &Light::shadows);
    }
};

}  // namespace sc
