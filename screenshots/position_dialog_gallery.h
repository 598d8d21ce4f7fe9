#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The position dialog in its states over a page: editing each mode, a
// refused value, a request in flight, an accepted close and an unknown
// outcome.
std::unique_ptr<QWidget> positionCloseScreen(const ScreenContext &context);
std::unique_ptr<QWidget> positionTakeProfitScreen(const ScreenContext &context);
std::unique_ptr<QWidget> positionStopLossRefusedScreen(const ScreenContext &context);
std::unique_ptr<QWidget> positionSubmittingScreen(const ScreenContext &context);
std::unique_ptr<QWidget> positionDoneScreen(const ScreenContext &context);
std::unique_ptr<QWidget> positionUnconfirmedScreen(const ScreenContext &context);

} // namespace tavrin
