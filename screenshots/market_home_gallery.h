#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The market home, quote lists and stock workspace with the demo venue's
// data, for a signed-in demo user: the compact market home in a 430 px
// window of its own, the forex quote list as desktop cards and as compact
// rows, and the stock workspace at desktop width.
std::unique_ptr<QWidget> marketHomeCompactScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketListForexDesktopScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketListForexCompactScreen(const ScreenContext &context);
std::unique_ptr<QWidget> stockWorkspaceDesktopScreen(const ScreenContext &context);

} // namespace tavrin
