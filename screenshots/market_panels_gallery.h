#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The market destination's screener alone, at the place and size the
// destination's default layout gives it, with the demo stocks of the local
// back end.
std::unique_ptr<QWidget> marketScreenerScreen(const ScreenContext &context);

// The sector heat map at its place in the default layout, by volume on
// the left and by market value on the right.
std::unique_ptr<QWidget> marketSectorsScreen(const ScreenContext &context);

} // namespace tavrin
