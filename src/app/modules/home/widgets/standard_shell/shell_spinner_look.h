#pragma once

#include "app/widgets/containers/progress_ring.h"

namespace tavrin {

// The shell's loading rings: thin, in the primary colour.
inline ProgressRing::Look shellSpinner(int diameter = 22)
{
    return {.diameter = diameter, .stroke = 2.5};
}

} // namespace tavrin
