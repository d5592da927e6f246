/*
 * Keeps a value between two ends and mirrors it in the fill and handle. DragTo turns a point into
 * a fraction and then a value for SetValue, which redraws before notifying.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace sc {

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

void Slider::SetValue(float value, bool notify) {
    if (!std::isfinite(value)) return;
    // The ends may be given in reverse order, so they are sorted before clamping.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    value = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    if (value == value_) return;
    value_ = value;
    ShowValue();
    if (notify) InvokeAll(onValueChanged, name(), value_);
}

void Slider::DragTo(Vec2 screenPoint) {
    if (!interactable) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect r = rect->ScreenRect();
    const float t = r.width > 0 ? Mathf::Clamp01((screenPoint.x - r.x) / r.width) : 0;
    SetValue(Mathf::Lerp(minValue, maxValue, t));
}

void Slider::Start() { ShowValue(); }

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (Image* image = fill.get()) image->SetFillAmount(t);
    // Equal left and right anchors move the handle without stretching it.
    if (RectTransform* h = handle.get()) h->anchorMin.x = h->anchorMax.x = t;
}

}  // namespace sc
