/*
 * Rounds only a row's outer ends: of three entries, index 0 gets left, 1 neither, 2 right.
 */
#include "app/utils/popup/popup_entry_corners.h"

namespace tavrin {

PopupEntryCorners PopupEntryCorners::of(int index, int count)
{
    if (index == 0)
        return {true, false};
    return {false, count > 1 && index == count - 1};
}

} // namespace tavrin
