#pragma once

#include "app/data/model/trade/trade_entity.h"
#include "app/dataSdk/models/order/create_order_dtoo.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_controller.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/order_follow/controllers/order_result_follow.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;
class PageService;

struct DetailOrderFlowOptions {
    // Without one, the presenter registered when a dialog must open.
    std::shared_ptr<TradeResultDialogPresenter> presenter = nullptr;
    // "View Order" of the success card.
    std::function<void(std::optional<QString> marketKey)> openTradeHome = {};
};

// The detail page's road of one order: a loading result dialog while the
// server works, success on the first order-created event, failure on the
// first order-failed event, which the flow's own watchdog fires 10 s after
// the server accepted the order when nothing else came. A refusal or a
// failed request shows its failure at once; the request layer tells its
// own notice of the error first. One order at a time. UI thread only.
class DetailOrderFlow {
public:
    static constexpr std::chrono::seconds resultTimeout{10};

    // The create-order body of the entity in the market: each
    // price and the quantity in its shortest exact text, the stops only
    // when set.
    static CreateOrderDTOO orderRequest(const TradeEntity &entity, std::optional<MarketTypeEnum> market);

    // Without an API client every order fails as a network failure.
    DetailOrderFlow(std::shared_ptr<ApiProvider> api, std::shared_ptr<PageService> pages,
                    DetailOrderFlowOptions options);
    ~DetailOrderFlow();
    DetailOrderFlow(const DetailOrderFlow &) = delete;
    DetailOrderFlow &operator=(const DetailOrderFlow &) = delete;

    const Observable<bool> &awaitingOrderResult() const noexcept { return follow_.waiting(); }
    TradeResultDialogController &dialog() noexcept { return dialog_; }

    // Starts following the server's order events (until close).
    void listen();
    // Sends the order of the market and follows it; nothing
    // while an order is awaited or after close. The open fee is the
    // instrument's percentage, none before its detail has loaded.
    QCoro::Task<void> submit(TradeEntity entity, std::optional<MarketTypeEnum> market, std::optional<Decimal> openFee);
    // Closes the dialog and stops listening; answers that come later show
    // nothing.
    void close();

private:
    void remember(const TradeEntity &entity, const std::optional<Decimal> &openFee);
    void showSuccess();

    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<PageService> pages_;
    DetailOrderFlowOptions options_;
    TradeResultDialogController dialog_;
    QString pendingTicker_;
    QString pendingMarket_;
    bool pendingIsLimit_ = false;
    QList<TradeResultDialogDetail> pendingDetails_;
    OrderResultFollow follow_;
    bool closed_ = false;
    AliveToken alive_;
};

} // namespace tavrin
