#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The trade workspace with its chart panel live against the local back
// end: the demo user signed in, candles over the REST API.
std::unique_ptr<QWidget> tradeWorkspaceChartScreen(const ScreenContext &context);

} // namespace tavrin
