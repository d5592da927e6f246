#pragma once
// An image on the screen, filled from one side up to a fraction (bars and meters): the model the
// UI renderer draws.

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace sc {

class Image final : public Component {
public:
    /// Shown part of the image, 0 (none) to 1 (whole).
    float fillAmount() const { return fillAmount_; }
    /// Sets the shown part; values outside 0..1 are brought to the nearer end, NaN to 0.
    void SetFillAmount(float fraction);

    static void Describe(Fields<Image>& f) { f.add("fillAmount", &Image::fillAmount_); }

private:
    float fillAmount_ = 1;
};

}  // namespace sc
