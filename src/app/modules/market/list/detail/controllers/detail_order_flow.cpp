#include "app/modules/market/list/detail/controllers/detail_order_flow.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/events/trade_events.h"
#include "app/modules/market/list/detail/controllers/detail_order_texts.h"
#include "app/services/page/page_service.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

TradeResultDialogDetail line(const char *labelKey, QString text)
{
    return TradeResultDialogDetail{keyText(QString::fromLatin1(labelKey)), std::move(text),
                                   TradeResultDialogDetailTone::normal};
}

} // namespace

CreateOrderDTOO DetailOrderFlow::orderRequest(const TradeEntity &entity, std::optional<MarketTypeEnum> market)
{
    CreateOrderDTOO body;
    body.ticker = entity.ticker;
    body.orderType = orderTypeEnum(entity.orderType);
    body.orderSide = entity.isBuy ? OrderSideEnum::buy : OrderSideEnum::sell;
    body.qty = entity.quantity.decimal();
    body.coinType = coinTypeEnum(entity.coin);
    body.walletType = WalletTypeEnum::spot;
    body.price = entity.price.decimal();
    body.marginRate = entity.marginRatio;
    if (entity.stopLose.sign() > 0)
        body.stopLoss = entity.stopLose.decimal();
    if (entity.takeProfit.sign() > 0)
        body.takeProfit = entity.takeProfit.decimal();
    body.marketType = market ? std::optional<WireEnum<MarketTypeEnum>>(*market) : std::nullopt;
    return body;
}

DetailOrderFlow::DetailOrderFlow(std::shared_ptr<ApiProvider> api, std::shared_ptr<PageService> pages,
                                 DetailOrderFlowOptions options)
    : api_(std::move(api)), pages_(std::move(pages)), options_(std::move(options)), dialog_(options_.presenter),
      follow_(resultTimeout, OrderResultDialog{[this] { dialog_.showLoading(); },
                                               [this](const QString &text) { dialog_.showFailure(text); },
                                               [this] { dialog_.close(); }})
{
}

DetailOrderFlow::~DetailOrderFlow() = default;

void DetailOrderFlow::listen()
{
    if (!closed_)
        follow_.listenToOrderEvents([this] { showSuccess(); });
}

void DetailOrderFlow::close()
{
    closed_ = true;
    dialog_.close();
    follow_.stopListening();
    follow_.cancel();
}

QCoro::Task<void> DetailOrderFlow::submit(TradeEntity entity, std::optional<MarketTypeEnum> market,
                                          std::optional<Decimal> openFee)
{
    if (closed_ || follow_.waiting()())
        co_return;
    remember(entity, openFee);
    follow_.start();

    const AliveToken::Watch alive = alive_.watch();
    std::optional<ApiBaseResponseModel<bool>> answer;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        // Not silent: the request layer shows its own notice when it fails.
        QCoro::Task<ApiBaseResponseModel<bool>> sent = api_->orderCreateOrder(orderRequest(entity, market));
        answer = co_await std::move(sent);
    } catch (const std::exception &) {
        // Told below as a network failure.
    }
    if (alive.expired() || closed_)
        co_return;
    if (!answer) {
        follow_.failWith(keyText(QStringLiteral("errorTip_netError")));
        co_return;
    }
    if (answer->data != true) {
        follow_.failWith(keyText(QStringLiteral("errorTip_abnormal")));
        co_return;
    }
    // The order's frame may have decided the outcome before the answer came.
    // The watchdog fails only this page's order: a broadcast time-out would
    // also fail the ticket's waiting order and any pending close elsewhere,
    // which the user might then place a second time.
    follow_.accepted();
}

void DetailOrderFlow::remember(const TradeEntity &entity, const std::optional<Decimal> &openFee)
{
    pendingTicker_ = entity.ticker;
    pendingMarket_ = value(entity.market).toString();
    pendingIsLimit_ = entity.orderType == TradeOrderType::limitPrice;
    pendingDetails_ = {
        line("tradeOrder_historySearch_isBuy",
             keyText(entity.isBuy ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell"))),
        // A fraction of a unit is a real size (0.001 of a coin): shown
        // exactly, never cut to a whole number.
        line("tradeOrder_holdingList_qty", entity.quantity.toString()),
        line("tradeOrder_holdingList_price", entity.price.toString()),
        line("tradeOrder_accountType", name(entity.coin)),
    };
    if (!openFee || openFee->isZero())
        return;
    const Decimal fee = entity.quantity * entity.price * *openFee * Decimal::parse(u"0.01");
    if (fee.sign() > 0)
        pendingDetails_.append(line("tradeOrder_serviceCharge", feeAmountText(fee)));
}

void DetailOrderFlow::showSuccess()
{
    const PageService::MakerInfo maker = pages_ ? pages_->makerInfo()() : nullptr;
    std::optional<QString> makerLogo;
    std::optional<QString> makerName;
    if (maker && maker->makerInfo) {
        makerLogo = maker->makerInfo->logo;
        makerName = maker->makerInfo->shortName;
    }
    TradeResultDialogController::SuccessOptions options;
    if (pendingIsLimit_) {
        options.title = keyText(QStringLiteral("tradeOrder_limitOrderSubmitted"));
        options.subtitle = keyText(QStringLiteral("tradeOrder_limitOrderPendingFill"));
    }
    options.isLimitOrderPending = pendingIsLimit_;
    if (options_.openTradeHome)
        options.onViewOrder = [open = options_.openTradeHome, key = pendingMarket_] { open(key); };
    dialog_.showSuccess(pendingDetails_, makerLogo, makerName, pendingTicker_, std::move(options));
}

} // namespace tavrin
