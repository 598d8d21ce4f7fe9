#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/containers/progress_ring.h"

namespace tavrin {

// The positions panel's loading rings (loading rows, busy orders), in the
// desk's accent colour.
inline ProgressRing::Look positionSpinner(int diameter, qreal stroke)
{
    return {.diameter = diameter, .stroke = stroke, .color = &TradeDeskPalette::accent};
}

} // namespace tavrin
