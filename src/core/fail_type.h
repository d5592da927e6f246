#pragma once
// Why an attempt failed.

#include "platform/engine/enum_names.h"

namespace sc {

enum class FailType {
    FallFromRamp = 0,  ///< the car fell or touched a fail surface
    Blast = 1,         ///< the car was blown up
};
SC_ENUM_NAMES(FailType, FallFromRamp, Blast)

}  // namespace sc
