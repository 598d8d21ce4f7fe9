#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The trade pages with the demo account's orders and closed trades, for a
// signed-in demo user: the trade tab, the order list per status, the close
// and modify views of its first forex position, the favourites and the
// trade history with its filter sheet. Each lays itself out for the
// window it is given (the compact one under 960).
std::unique_ptr<QWidget> tradePageScreen(const ScreenContext &context);
// The trade page once the counters of a page laid out again for the
// window have counted up to their figures.
QWidget *countedTradePage(QWidget &shown);
std::unique_ptr<QWidget> tradeOrdersOpenScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeOrdersLimitScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeOrdersClosedScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeCloseViewScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeModifyViewScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeFocusListScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeHistoryScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeHistorySearchScreen(const ScreenContext &context);

} // namespace tavrin
