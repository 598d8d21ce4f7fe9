#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The standard shell's market workspace (rails inline on wide windows, the
// overview button on narrow ones), the same with its overview dialog open,
// and the trade destination's workspace header. Controllers that other
// modules bring are not there yet: their rails and pages show their empty
// and loading states.
std::unique_ptr<QWidget> standardMarketWorkspaceScreen(const ScreenContext &context);
std::unique_ptr<QWidget> standardMarketOverviewScreen(const ScreenContext &context);
std::unique_ptr<QWidget> standardTradeHeaderScreen(const ScreenContext &context);

} // namespace tavrin
