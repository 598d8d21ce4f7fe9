#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The demo user's session, as a sign-in stores it (its token included),
// once per run.
void signInDemoUser(const ScreenContext &context);

// The trade desk live against the local back end (the demo user signed in,
// the market menu, watchlist, detail and candles over the REST API), with a
// forex, a crypto or a stock instrument selected.
std::unique_ptr<QWidget> tradeWorkspaceChartScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeWorkspaceCryptoScreen(const ScreenContext &context);
std::unique_ptr<QWidget> tradeWorkspaceStockScreen(const ScreenContext &context);
// The forex desk after a market buy of EURUSD and its close: the chart
// marks the account's own fills on their candles.
std::unique_ptr<QWidget> tradeWorkspaceChartOrdersScreen(const ScreenContext &context);

// What a desk screen needs first: the demo user signed in against the local
// back end, the account's wallet and the broker's market menu.
void prepareDemoDesk(const ScreenContext &context);

} // namespace tavrin
