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

} // namespace tavrin
