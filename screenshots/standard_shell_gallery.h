#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The standard shell's market workspace with its overview dialog open (the
// rails of a window too narrow for them), and the trade destination's
// workspace header. Controllers that other modules bring are not there: their
// rails and pages show their empty and loading states.
std::unique_ptr<QWidget> standardMarketOverviewScreen(const ScreenContext &context);
std::unique_ptr<QWidget> standardTradeHeaderScreen(const ScreenContext &context);

} // namespace tavrin
