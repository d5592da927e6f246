/*
 * Fills the component registry with this module's UI classes, tying each to the text key under
 * which data can name it, so that code reading such data needs no knowledge of the classes
 * themselves.
 */
#include "platform/ui/ui.h"

#include "platform/engine/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/button_navigation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_layer.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/tall_screen_anchors.h"

namespace sc {

// Each key is a literal of its own, so renaming a class leaves the key, and the data written with
// it, as it was. A new component type needs its header included above.
void RegisterUiComponents() {
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollView>("ScrollView");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ButtonNavigation>("ButtonNavigation");
    ComponentRegistry::Register<TallScreenAnchors>("TallScreenAnchors");
    ComponentRegistry::Register<FadeLayer>("FadeLayer");
}

}  // namespace sc
