#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The positions panel on four of its tabs (positions, pending orders with
// an open detail strip, fill history, funds) with the demo account's
// orders from the local back end.
std::unique_ptr<QWidget> positionsPanelScreen(const ScreenContext &context);

} // namespace tavrin
