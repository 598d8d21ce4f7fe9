#pragma once

#include "app/widgets/desktop_kit/box_decoration.h"

class QWidget;

namespace tavrin {

// The box of a desktop panel on the full-desktop palette, corners of 7 and
// a border of 1: highlighted, the panel colour framed in the blue accent at
// 62 %; otherwise the raised surface framed in the line colour.
BoxDecoration desktopPanelDecoration(const QWidget *context, bool highlighted = false);

} // namespace tavrin
