#pragma once
// A value between two ends, set by dragging along the slider; its fill image shows the value
// and its handle sits at it. onValueChanged gets the new value.

#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/operation_binding.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace sc {

class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<Image> fill;            ///< its fill amount follows the value
    Ref<RectTransform> handle;  ///< its anchors follow the value across the slider
    std::vector<OperationBinding> onValueChanged;

    float value() const { return value_; }
    /// Sets the value within the ends (rounded for whole numbers); calls onValueChanged when
    /// it changes and `notify` is set.
    void SetValue(float value, bool notify = true);
    /// Where the value lies between the ends, 0..1.
    float normalizedValue() const;
    /// Sets the value from a screen point over the slider (the player drags it).
    void DragTo(Vec2 screenPoint);

    void Start() override;

    static void Describe(Fields<Slider>& f) {
        f.base<Selectable>();
        f.add("minValue", &Slider::minValue).add("maxValue", &Slider::maxValue);
        f.add("wholeNumbers", &Slider::wholeNumbers).add("value", &Slider::value_);
        f.add("fill", &Slider::fill).add("handle", &Slider::handle);
        f.add("onValueChanged", &Slider::onValueChanged);
    }

private:
    void ShowValue();
    float value_ = 0;
};

}  // namespace sc
