#pragma once

#include "backend/demo/demo_ledger_entry.h"
#include "backend/demo/demo_order.h"

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

class DemoMarket;

// A new order as the order ticket sends it, already read from the body.
struct DemoOrderRequest {
    QString ticker;
    qint64 orderType = 0; // 0 market, 1 limit
    qint64 orderSide = 1; // 0 sell, 1 buy
    Decimal qty;
    qint64 coinType = 100;
    std::optional<Decimal> price; // the limit price (market orders fill at the quote)
    qint64 marginRate = 0;
    std::optional<Decimal> stopLoss;
    std::optional<Decimal> takeProfit;
    std::optional<qint64> marketType;
};

// A change of a position's stops or of a pending order's limit price.
struct DemoOrderChange {
    QString orderId;
    std::optional<Decimal> price;
    std::optional<Decimal> stopLoss;
    std::optional<Decimal> takeProfit;
    bool clearStopLoss = false;
    bool clearTakeProfit = false;
};

// What the account reports to the user's socket after a change: an order
// accepted or a resting limit order filled (created), a position closed
// whole (closed), or part of it closed (reduced, with the quantity closed).
struct DemoTradingEvent {
    // forcedClosed: the venue closed a position whole (a margin call);
    // timedOut: an accepted order was never booked.
    enum class Kind { created, closed, reduced, forcedClosed, timedOut };
    Kind kind = Kind::created;
    QString orderId;
    Decimal qty; // reduced only
    Decimal closePrice; // forcedClosed only
    Decimal profit;     // forcedClosed only: the realised profit
    QString ticker;     // timedOut only

    bool operator==(const DemoTradingEvent &) const = default;
};

// The demo account's trading wallet in USD and USDT: open positions,
// pending limit orders, closed trades, the ledger and the deposits and
// withdrawals. The balance of a currency is the sum of its ledger records,
// so every order that moves money adds records and nothing else holds a
// balance. Market orders fill and positions are valued at the current
// quotes of the venue's market (a buy opens at the ask and closes at the
// bid, a sell the other way round). Money is exact decimal throughout.
//
// The operations refuse what the venue would not take by throwing an
// AppRefusal with the business code and a message for the user.
class DemoTradingAccount {
public:
    // The seeded account; its times lie shortly before nowMs. It prices
    // against market, which must outlive it. Each account of a back end
    // takes its own id series (0 for the demo account, then 1, 2, ...), so
    // that no two accounts ever hold an order, record or transfer of the
    // same id: an id names one account's order only.
    // A history of `historyRecords` past ledger records comes first;
    // `openPositions` more small usdt positions are held beside the seeded
    // ones.
    static DemoTradingAccount seeded(qint64 nowMs, const DemoMarket &market, qint64 idSeries = 0,
                                     qint64 historyRecords = 0, qint64 closedTrades = 0, qint64 openPositions = 0,
                                     bool tradingDay = false);

    const QList<DemoOrder> &positions() const { return positions_; }
    const QList<DemoOrder> &pendingOrders() const { return pending_; }
    const QList<DemoOrder> &history() const { return history_; }
    const QList<DemoWalletRecord> &records() const { return records_; }
    const QList<DemoTransfer> &transfers() const { return transfers_; }

    Decimal balance(qint64 coinType) const;
    Decimal marginHeld(qint64 coinType) const;   // margin of the open positions
    Decimal frozen(qint64 coinType) const;       // pending orders' margin and withdrawals under review
    Decimal floatingPnl(qint64 coinType) const;
    // The free margin: the balance with the open positions' floating
    // profit, less the margin held and what is frozen. New orders are
    // checked against it, and the terminal computes its usable balance the
    // same way from the wallet and the pushed floating profit.
    Decimal available(qint64 coinType) const;
    // The profit of a position closed now at the current quote.
    Decimal floatingProfit(const DemoOrder &position) const;
    // The profit a closed trade made.
    static Decimal realisedProfit(const DemoOrder &trade);

    // WalletDetailVO.
    JsonObject spotWalletJson() const;

    // Answers the new order's id.
    QString createOrder(const DemoOrderRequest &request, qint64 nowMs);
    // Closes qty of a position (all of it when qty is the whole); the closed
    // part goes to the history with its realised profit.
    void closeOrder(const QString &orderId, const Decimal &qty, qint64 nowMs);
    // Closes a whole position as the venue's risk control does: booked like
    // a close, announced as a forced close.
    void forceClose(const QString &orderId, qint64 nowMs);
    // Announces that an accepted order of the ticker timed out; nothing is
    // booked.
    void timeOut(const QString &ticker);
    // Cancels a pending order (true); false for an order that has filled,
    // open or closed, which stays as it is.
    bool cancelOrder(const QString &orderId);
    void modifyOrder(const DemoOrderChange &change);
    // What the walk's last step crossed: a pending limit order whose price
    // the quote reached fills at its price (a buy once the ask is at or
    // below it, a sell once the bid is at or above it), and a position
    // whose stop loss or take profit its closing price reached closes
    // whole. Answers the ids of the orders filled or closed.
    QStringList fillCrossed(qint64 nowMs);

    // Adds exactly `count` records of past trades (fees, funding fees,
    // realised profits) and transfers, oldest first, between the two times;
    // the balances stay the sums of the records.
    void seedHistory(qint64 count, qint64 fromMs, qint64 toMs);

    // The events since the last call, oldest first; the list is emptied.
    QList<DemoTradingEvent> takeEvents();

    // price x qty / leverage, exact for the leverages of the venue.
    static Decimal margin(const Decimal &price, const Decimal &qty, qint64 marginRate);

private:
    explicit DemoTradingAccount(const DemoMarket &market) : market_(&market) {}

    QString nextId(const char *prefix);
    // The price a position closes at now.
    Decimal closingPrice(const DemoOrder &order) const;
    void addRecord(qint64 type, const Decimal &amount, const DemoOrder &order, qint64 nowMs);

    QList<DemoOrder> positions_;
    QList<DemoOrder> pending_;
    QList<DemoOrder> history_;
    QList<DemoWalletRecord> records_;
    QList<DemoTransfer> transfers_;
    QList<DemoTradingEvent> events_;
    qint64 lastId_ = 0;
    const DemoMarket *market_;
};

} // namespace tavrin
