/*
 * Sizes a scrolling body from the window height: 600 gives 410, compact 450.
 */
#include "app/widgets/desktop_dialog/full_desktop_dialog_spec.h"

#include <algorithm>

namespace tavrin {

int FullDesktopDialogSpec::scrollBodyMaxHeight(int windowHeight, bool compact)
{
    return std::clamp(windowHeight - (compact ? 150 : 190), 100, 700);
}

} // namespace tavrin
