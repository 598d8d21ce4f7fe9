#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The trade result dialog's cards: desktop loading, filled, pending limit
// order and failure, and two compact cards, with fixed demo values.
std::unique_ptr<QWidget> tradeResultDialogStates(const ScreenContext &context);
// Order tickets with fixed demo figures: a market order without a quote
// (its note and "等待行情"), a limit order with stops, and the feedback of a
// validation failure.
std::unique_ptr<QWidget> tradeTicketErrors(const ScreenContext &context);
// The order-entry dialog with its own ticket.
std::unique_ptr<QWidget> tradeOrderEntryDialog(const ScreenContext &context);

} // namespace tavrin
