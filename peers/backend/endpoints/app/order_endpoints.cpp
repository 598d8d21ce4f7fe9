#include "backend/endpoints/app/order_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/demo/demo_instrument.h"
#include "backend/demo/order_time.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/app_routes.h"
#include "backend/server/backend_codes.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr qint64 allSides = 2;

// The filter of OrderQueryDTO. Times bound the open time of a holding and
// the close time of a closed trade.
struct OrderFilter {
    explicit OrderFilter(const RequestFields &query)
        : walletType(query.integer(u"walletType")), marketType(query.integer(u"marketType")),
          orderType(query.integer(u"orderType")), coinType(query.integer(u"coinType").value_or(0)),
          orderSide(query.integer(u"orderSide")), startTime(query.epochMs(u"startTime")),
          endTime(query.epochMs(u"endTime"))
    {
    }

    bool accepts(const DemoOrder &order, qint64 time) const
    {
        const DemoInstrument *instrument = DemoInstruments::find(order.ticker);
        return order.coinType == coinType && (!walletType || *walletType == 0)
               && (!marketType || (instrument && instrument->market == *marketType))
               && (!orderSide || *orderSide == allSides || *orderSide == order.orderSide)
               && (!startTime || time >= *startTime) && (!endTime || time <= *endTime);
    }

    std::optional<qint64> walletType;
    std::optional<qint64> marketType;
    std::optional<qint64> orderType;
    qint64 coinType;
    std::optional<qint64> orderSide;
    std::optional<qint64> startTime;
    std::optional<qint64> endTime;
};

QList<const DemoOrder *> newestFirst(QList<const DemoOrder *> orders, qint64 (*time)(const DemoOrder &))
{
    std::stable_sort(orders.begin(), orders.end(),
                     [time](const DemoOrder *a, const DemoOrder *b) { return time(*a) > time(*b); });
    return orders;
}

qint64 openTime(const DemoOrder &order) { return order.gmtOpen; }
qint64 closeTime(const DemoOrder &order) { return order.gmtClose.value_or(0); }

QList<const DemoOrder *> closedTrades(const DemoTradingAccount &trading, const OrderFilter &filter)
{
    // Read from the newest end, so that closes within one millisecond still
    // list the later one first once the stable sort keeps their order.
    QList<const DemoOrder *> orders;
    const QList<DemoOrder> &history = trading.history();
    for (auto order = history.crbegin(); order != history.crend(); ++order) {
        if (filter.accepts(*order, closeTime(*order)))
            orders.append(&*order);
    }
    return newestFirst(orders, closeTime);
}

JsonValue createOrder(const AppCall &call)
{
    const RequestFields body = call.body();
    const std::optional<Decimal> qty = body.decimal(u"qty");
    if (!qty)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"qty\" must be given"), 200};
    if (body.integer(u"walletType").value_or(0) != 0)
        throw AppRefusal{BackendCode::orderRefused, QStringLiteral("Orders trade from the spot wallet only"), 200};
    DemoOrderRequest request;
    request.ticker = body.requiredText(u"ticker");
    request.orderType = body.integer(u"orderType").value_or(0);
    request.orderSide = body.integer(u"orderSide").value_or(-1);
    request.qty = *qty;
    request.coinType = body.integer(u"coinType").value_or(0);
    request.price = body.decimal(u"price");
    request.marginRate = body.integer(u"marginRate").value_or(0);
    request.stopLoss = body.decimal(u"stopLoss");
    request.takeProfit = body.decimal(u"takeProfit");
    request.marketType = body.integer(u"marketType");
    call.trading().createOrder(request, orderTimeMs());
    return true;
}

JsonValue closeOrder(const AppCall &call)
{
    const RequestFields body = call.body();
    const QString orderId = body.requiredText(u"orderId");
    const std::optional<Decimal> qty = body.decimal(u"qty");
    DemoTradingAccount &trading = call.trading();
    Decimal whole;
    for (const DemoOrder &position : trading.positions()) {
        if (position.orderId == orderId)
            whole = position.qty;
    }
    // Without a quantity the whole position closes.
    trading.closeOrder(orderId, qty.value_or(whole), orderTimeMs());
    return true;
}

JsonValue modifyOrder(const AppCall &call)
{
    const RequestFields body = call.body();
    DemoOrderChange change;
    change.orderId = body.requiredText(u"orderId");
    change.price = body.decimal(u"price");
    change.stopLoss = body.decimal(u"stopLose");
    change.takeProfit = body.decimal(u"stopProfit");
    change.clearStopLoss = body.boolean(u"clearStopLoss").value_or(false);
    change.clearTakeProfit = body.boolean(u"clearTakeProfit").value_or(false);
    // The order forms send a stop of zero for no stop.
    for (auto [stop, clear] : {std::pair(&change.stopLoss, &change.clearStopLoss), std::pair(&change.takeProfit, &change.clearTakeProfit)}) {
        if (*stop && (*stop)->isZero()) {
            stop->reset();
            *clear = true;
        }
    }
    call.trading().modifyOrder(change);
    return true;
}

JsonValue holdingOrders(const AppCall &call)
{
    const AppPage page = AppPage::read(call);
    const OrderFilter filter(page.queryFields());
    const DemoTradingAccount &trading = call.trading();
    QList<const DemoOrder *> orders;
    if (!filter.orderType || *filter.orderType == 0) {
        for (const DemoOrder &order : trading.positions())
            orders.append(&order);
    }
    if (!filter.orderType || *filter.orderType == 1) {
        for (const DemoOrder &order : trading.pendingOrders())
            orders.append(&order);
    }
    orders.removeIf([&](const DemoOrder *order) { return !filter.accepts(*order, order->gmtOpen); });
    JsonArray items;
    for (const DemoOrder *order : newestFirst(orders, openTime))
        items.append(order->toJson(order->orderType == 1 ? std::nullopt
                                                         : std::optional<Decimal>(trading.floatingProfit(*order))));
    return page.of(items);
}

JsonValue tradeHistory(const AppCall &call)
{
    const AppPage page = AppPage::read(call);
    JsonArray items;
    for (const DemoOrder *trade : closedTrades(call.trading(), OrderFilter(page.queryFields())))
        items.append(trade->toJson(DemoTradingAccount::realisedProfit(*trade)));
    return page.of(items);
}

JsonValue tradeHistoryStat(const AppCall &call)
{
    Decimal total;
    for (const DemoOrder *trade : closedTrades(call.trading(), OrderFilter(call.body())))
        total = total + DemoTradingAccount::realisedProfit(*trade);
    return JsonObject{{QStringLiteral("totalProfile"), total.toString()}};
}

} // namespace

void OrderEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("order/create-order"), createOrder);
    app.signedIn(QStringLiteral("order/close-order"), closeOrder);
    app.signedIn(QStringLiteral("order/modify-stop-profit-loss"), modifyOrder);
    app.signedIn(QStringLiteral("order/cancel-order"), [](const AppCall &call) {
        return JsonValue(call.trading().cancelOrder(call.body().requiredText(u"orderId")));
    });
    app.signedIn(QStringLiteral("order/get-holding-orders"), holdingOrders);
    app.signedIn(QStringLiteral("order/trade-history"), tradeHistory);
    app.signedIn(QStringLiteral("order/trade-history-stat"), tradeHistoryStat);
}

} // namespace tavrin
