/*
 * Shares the height left beside the fixed parts evenly among the rows, within bounds.
 */
#include "app/modules/market/list/detail/desktop/detail_order_book_pitch.h"

#include <algorithm>

namespace tavrin {

DetailOrderBookPitch DetailOrderBookPitch::forInnerHeight(double innerHeight)
{
    DetailOrderBookPitch pitch;
    // An inner height of 632 gives (632 - 132) / 20 = 25, and rows 23 tall.
    pitch.rowPitch = std::clamp((innerHeight - fixedHeight) / rowsShown, 20.0, 30.0);
    pitch.rowHeight = std::clamp(pitch.rowPitch - rowGap, 18.0, 28.0);
    return pitch;
}

} // namespace tavrin
