#pragma once
// A picture on the screen: a tinted texture (or plain colour) filling its RectTransform, shown
// from one side up to a fraction (bars and meters). The model the UI renderer draws.

#include "platform/engine/asset_ref.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/ui/texture.h"

namespace sc {

/// The side an image's fill grows from.
enum class FillOrigin { Left, Right, Top, Bottom };
SC_ENUM_NAMES(FillOrigin, Left, Right, Top, Bottom)

class Image final : public Component {
public:
    Color color = Color::white;  ///< tint, multiplied with the texture
    AssetRef<Texture> sprite;    ///< none: a plain rectangle of the tint
    FillOrigin fillOrigin = FillOrigin::Left;
    bool raycastTarget = true;  ///< takes pointers, so that it covers what lies below
    /// The texture keeps its proportions and fills the rectangle, cut evenly at the sides or at
    /// top and bottom (pictures in tiles of any shape).
    bool cropToFill = false;
    /// The texture keeps its proportions and fits inside the rectangle, centred (icons such as
    /// the coin in a box whose shape follows the screen's).
    bool preserveAspect = false;

    /// Shown part of the image, 0 (none) to 1 (whole).
    float fillAmount() const { return fillAmount_; }
    /// Sets the shown part; values outside 0..1 are brought to the nearer end, NaN to 0.
    void SetFillAmount(float fraction);

    static void Describe(Fields<Image>& f) {
        f.add("fillAmount", &Image::fillAmount_).add("color", &Image::color);
        f.add("sprite", &Image::sprite).add("fillOrigin", &Image::fillOrigin);
        f.add("raycastTarget", &Image::raycastTarget).add("cropToFill", &Image::cropToFill);
        f.add("preserveAspect", &Image::preserveAspect);
    }

private:
    float fillAmount_ = 1;
};

}  // namespace sc
