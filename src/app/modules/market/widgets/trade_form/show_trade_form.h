#pragma once

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/trade_form/trade_form_page.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

namespace tavrin {

// Shows the order form for the logic over the window of `context`: the
// desktop dialog when the window is a desktop frame, else the compact
// page pushed on the application's navigation (over the whole window when
// there is none). Completes with the order on confirmation, and with
// nothing when the user leaves the form or `context` goes away first.
QCoro::Task<std::optional<TradeEntity>> showTradeForm(QPointer<QWidget> context, MarketDetailLogic &logic,
                                                       TradeFormPage::Options options = {});

// What the detail page hands MarketDetailLogic::onShowTradeSheet: shows the
// form over the window of `context`.
TradeSheetOpener openTradeSheet(QWidget *context, TradeFormPage::Options options = {});

} // namespace tavrin
