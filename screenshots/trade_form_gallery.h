#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The market detail page's order form over the ETH/USDT logic of the demo
// account on the local back end: the desktop page in market mode with a
// take-profit below its minimum, the desktop dialog in limit mode (a buy
// at the ask, so OK rests), and both explanatory cards.
std::unique_ptr<QWidget> tradeFormMarketScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeFormLimitDialogScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeFormInfoDialogsScreen(const ScreenContext &context);

} // namespace tavrin
