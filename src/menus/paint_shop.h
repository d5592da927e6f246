#pragma once
// The paint screen: the swatches of the garage's paints with their prices, on the back stack
// above the garage, whose 3D car stays in view. A swatch applies an owned paint to the shown car
// at once or offers a locked one for coins, through the garage's own paint operations. While it
// is shown the garage's car panel and paint button make way for it.

#include <string>
#include <vector>

#include "menus/menu_panel.h"

namespace sc {

class PaintShop final : public MenuPanel {
public:
    static inline Ref<PaintShop> Instance;

    std::vector<Ref<GameObject>> carsPanel;  ///< the garage's car controls, hidden meanwhile
    Ref<GameObject> customiseBtn;            ///< the garage's paint button
    std::string f_mod_sound_name;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void enableThis() override;
    /// The swatch of paint x: the garage applies or offers it.
    void paint_clicked(int x);
    /// The screen's own back button: the garage again, as Back does.
    void BackToGarage();

    static void Describe(Fields<PaintShop>& f);
};

}  // namespace sc
