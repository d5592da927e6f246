#include "platform/ui/image.h"

namespace sc {

void Image::SetFillAmount(float fraction) {
    fillAmount_ = fraction > 0 ? (fraction < 1 ? fraction : 1) : 0;  // NaN fails both tests: 0
}

}  // namespace sc
