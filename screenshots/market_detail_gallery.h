#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The market detail page with the demo venue's data: the wide workspace
// (crypto in its order-book form, forex, stock) and the compact page in a
// 430 px window of its own.
std::unique_ptr<QWidget> marketDetailCryptoScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketDetailForexScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketDetailStockScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketDetailCryptoCompactScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketDetailForexCompactScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketDetailStockCompactScreen(const ScreenContext &context);

// Runs the events for the given real time.
void settleFor(int realMs);
// A compact page (already shown off screen) in a 430 px window of its own,
// drawn in the middle of the picture's frame.
std::unique_ptr<QWidget> inCompactWindow(std::unique_ptr<QWidget> shownPage);

} // namespace tavrin
