#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The trade destination's workspace header. Controllers that other modules
// bring are not there: its page shows its empty state.
std::unique_ptr<QWidget> standardTradeHeaderScreen(const ScreenContext &context);

} // namespace tavrin
