#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The market destination live against the local back end (the demo user
// signed in, the market menu, indices, detail and candles over the REST
// API): a stock and a crypto instrument with their order books, a forex
// pair on the price ladder, a search and the favourites list.
std::unique_ptr<QWidget> marketWorkspaceStockScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketWorkspaceForexScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketWorkspaceCryptoScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketWorkspaceSearchScreen(const ScreenContext &context);
std::unique_ptr<QWidget> marketWorkspaceFavoritesScreen(const ScreenContext &context);

} // namespace tavrin
