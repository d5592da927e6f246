/*
 * Keeps the shared list of enabled canvases, hands out sorted copies of it, and works out how far
 * a layout is scaled for a screen.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> sorted = Registry();
    // Stable, so canvases of equal order stay in the order they were enabled.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return sorted;
}

float Canvas::ScaleFactor(Vec2 screenSize) const {
    // A blend in log space: halfway between a width that doubles and a height that halves is 1.
    const auto ratio = [](float screen, float reference) {
        return std::log2(std::max(screen, 1.0f) / std::max(reference, 1.0f));
    };
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // For a 1920x1080 reference on a 3840x1080 screen with match 0.5, the logs 1 and 0 blend to
    // 0.5, a scale of about 1.41.
    const float scale = std::exp2(Mathf::Lerp(ratio(screenSize.x, referenceResolution.x),
                                              ratio(screenSize.y, referenceResolution.y), match));
    return std::isfinite(scale) && scale > 1e-4f ? scale : 1e-4f;
}

}  // namespace sc
