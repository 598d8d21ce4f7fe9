/*
 * Keeps one account's orders, ledger and transfers in memory and trades them against the market's
 * current quotes. A limit order waits in pending_ until fillCrossed finds its price reached, a
 * market order goes straight to positions_, and closing copies the closed part to history_. No
 * total is stored: balance sums the ledger in records_, and the margins, frozen amounts and
 * floating profit are summed afresh from the lists at each call. Changes to orders made by trading
 * queue events, which takeEvents hands over. Refusals leave as AppRefusal exceptions, so the
 * methods check first and change the lists afterwards.
 */
#include "backend/demo/demo_trading_account.h"

#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"
#include "backend/demo/demo_order_check.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"
#include "backend/server/refusal_quote.h"

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// Coin codes as they are stored in coinType and accepted in requests; sums for the two coins are
// kept apart and no amount is converted between them.
constexpr qint64 usd = 0;
constexpr qint64 usdt = 100;

// Ledger record kinds (WalletRecordTypeEnum codes).
constexpr qint64 withdrawalRecord = 0;
constexpr qint64 depositRecord = 1;
constexpr qint64 openFeeRecord = 2;
constexpr qint64 closeFeeRecord = 3;
constexpr qint64 fundingFeeRecord = 4;
constexpr qint64 profitRecord = 9;

constexpr qint64 hourMs = 3600 * 1000;
// 64-bit on purpose: 400 days, used for the seeded ledger, is 34,560,000,000 ms and would not fit
// in 32 bits.
constexpr qint64 dayMs = 24 * hourMs;

// Amounts are written as text and not as floating-point literals, so that 1.08200 does not pass
// through a binary fraction.
Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

// Being noreturn, it ends the checks that call it: code after a failed lookup may use the pointer
// or index without an else branch.
[[noreturn]] void refuse(int code, const QString &msg) { throw AppRefusal{code, msg, 200}; }

// 1 / n as an exact decimal; n has no prime factor but 2 and 5.
Decimal inverse(qint64 n)
{
    // Finds the smallest power of ten that n divides. For n = 20, 1 and 10 fail and 100 works, so
    // the result is 5 * 1e-2 = 0.05.
    qint64 power = 1;
    int digits = 0;
    while (power % n != 0) {
        power *= 10;
        ++digits;
    }
    return Decimal::fromInt64(power / n) * Decimal::parse(QStringLiteral("1e-%1").arg(digits));
}

// Positive when the trade gains. A sell of 5000 opened at 1.27000 and closed at 1.26500 gives
// 0.00500 * 5000 = 25. Fees are not included; they have ledger records of their own.
Decimal profitAt(const DemoOrder &order, const Decimal &closePrice, const Decimal &qty)
{
    const Decimal move = order.isBuy() ? closePrice - order.price : order.price - closePrice;
    return move * qty;
}

// Adds value(order) over the orders of one coin; with no matching order the total stays at its
// initial zero. The caller picks the list and the figure, which is how margin, frozen and floating
// sums share one loop.
template <typename Value>
Decimal sumOf(const QList<DemoOrder> &orders, qint64 coinType, const Value &value)
{
    Decimal total;
    for (const DemoOrder &order : orders) {
        if (order.coinType == coinType)
            total = total + value(order);
    }
    return total;
}

// An absent level is skipped. Both callers run this before they store a level, so a refusal here
// leaves the orders as they were.
void checkStops(const DemoInstrument &instrument, const std::optional<Decimal> &stopLoss,
                const std::optional<Decimal> &takeProfit)
{
    if (stopLoss)
        DemoOrderCheck::price(instrument, *stopLoss, "stop-loss price");
    if (takeProfit)
        DemoOrderCheck::price(instrument, *takeProfit, "take-profit price");
}

// Linear search that gives -1 when the id is absent. The index holds only until the list next
// changes, so look it up again after an append or a removal.
qsizetype indexOf(const QList<DemoOrder> &orders, const QString &orderId)
{
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (orders.at(i).orderId == orderId)
            return i;
    }
    return -1;
}

} // namespace

// The part of the trade's value the account must put up: 10000 at 1.08200 with a rate of 100 holds
// 108.20. Multiplying by the exact inverse avoids a division that would have to round.
Decimal DemoTradingAccount::margin(const Decimal &price, const Decimal &qty, qint64 marginRate)
{
    return price * qty * inverse(marginRate);
}

// Builds the lists directly, without createOrder's checks and without queuing events, so a new
// account starts with nothing to announce. Ids are drawn in the order of the calls below;
// inserting an entry shifts the id of each later one. The ledger is not in time order either,
// since the oldest records are appended last.
DemoTradingAccount DemoTradingAccount::seeded(qint64 nowMs, const DemoMarket &market, qint64 idSeries,
                                              qint64 historyRecords, qint64 closedTrades, qint64 openPositions,
                                              bool tradingDay)
{
    DemoTradingAccount account(market);
    // The demo account's ids keep their short form ("O001005"); the next
    // accounts' ids count from a million apart ("O1001005").
    account.lastId_ = idSeries * 1000000;
    // Each deposit is written twice: as a transfer for the transfer list and as a ledger record,
    // which is what makes it count in balance.
    const auto deposit = [&](qint64 coin, const char *amount, qint64 at) {
        const QString id = account.nextId("T");
        account.transfers_.append({id, coin, 1, 1, dec(amount), at});
        account.records_.append({account.nextId("R"), dec(amount), depositRecord, coin, QString(), QString(), at});
    };
    // The returned reference points into pending_ or positions_ and is good only until that list
    // changes. Callers set stops on it at once, before the next open.
    const auto open = [&](const char *ticker, qint64 side, qint64 type, const char *qty, const char *price,
                          qint64 rate, qint64 coin, qint64 at) -> DemoOrder & {
        DemoOrder order;
        order.orderId = account.nextId("O");
        order.ticker = QString::fromLatin1(ticker);
        order.orderType = type;
        order.orderSide = side;
        order.qty = dec(qty);
        order.price = dec(price);
        order.marginRate = rate;
        order.marginAmount = margin(order.price, order.qty, rate);
        order.coinType = coin;
        order.gmtOpen = at;
        // A limit order has its margin worked out but pays no fee and gets no ledger record until
        // it is filled.
        if (type == 1) {
            account.pending_.append(order);
            return account.pending_.last();
        }
        order.fee = order.totalAmount() * DemoInstrument::feeFraction();
        account.addRecord(openFeeRecord, -order.fee, order, at);
        account.positions_.append(order);
        return account.positions_.last();
    };
    // Closes `part` of the position (all of it without one).
    const auto closeSeeded = [&](const DemoOrder &position, const char *closePrice, qint64 at,
                                 const char *part = nullptr) {
        // Copied before anything else, because position may refer to the very element of
        // positions_ that is removed or reduced below.
        DemoOrder closed = position;
        const qsizetype index = indexOf(account.positions_, position.orderId);
        if (part) {
            closed.qty = dec(part);
            closed.marginAmount = margin(closed.price, closed.qty, closed.marginRate);
            // The opening fee stays with the remaining position, so that the fee shown in history
            // is not counted once for each part.
            closed.fee = Decimal();
            DemoOrder &rest = account.positions_[index];
            rest.qty = rest.qty - closed.qty;
            rest.marginAmount = margin(rest.price, rest.qty, rest.marginRate);
        } else {
            account.positions_.removeAt(index);
        }
        // Profit and closing fee go into the ledger as separate records, the fee negated, so that
        // their plain sum gives the net effect on the balance.
        const Decimal price = dec(closePrice);
        closed.closeQty = closed.qty;
        closed.closePrice = price;
        closed.closeFee = price * closed.qty * DemoInstrument::feeFraction();
        closed.gmtClose = at;
        account.addRecord(profitRecord, profitAt(closed, price, closed.qty), closed, at);
        account.addRecord(closeFeeRecord, -closed.closeFee, closed, at);
        account.history_.append(closed);
    };

    deposit(usdt, "10000", nowMs - 30 * dayMs);
    deposit(usd, "5000", nowMs - 30 * dayMs + hourMs);
    // The older closed trades, one an hour before the three below: each
    // instrument is bought and sold in turn and closes one step higher, so
    // gains and losses alternate.
    struct PastTrade {
        // The two tables below share this type; heldTrades leaves close null because its positions
        // are never closed here.
        const char *ticker, *qty, *open, *close;
        qint64 rate, coin;
    };
    static constexpr PastTrade pastTrades[] = {{"EURUSD", "1000", "1.08000", "1.08100", 100, usdt},
                                               {"AAPL", "2", "185.00", "186.00", 5, usd},
                                               {"ETHUSDT", "0.1", "2200.00", "2210.00", 10, usdt},
                                               {"SPY", "1", "460.00", "461.00", 5, usd}};
    for (qint64 i = 0; i < closedTrades; ++i) {
        const PastTrade &trade = pastTrades[i % std::size(pastTrades)];
        // With closedTrades = 2 the trades close 21 days and two hours ago, then 21 days and one
        // hour ago, each opened half an hour earlier. They therefore come before the three fixed
        // trades.
        const qint64 at = nowMs - 21 * dayMs - (closedTrades - i) * hourMs;
        // The side changes after each full round of the table: trades 0 to 3 are sells and lose as
        // the price rises, 4 to 7 are buys and gain.
        closeSeeded(open(trade.ticker, (i / qint64(std::size(pastTrades))) % 2, 0, trade.qty, trade.open, trade.rate,
                         trade.coin, at - hourMs / 2),
                    trade.close, at);
    }
    // Three closed trades: +100 and +25 in usdt, +50 in usd.
    closeSeeded(open("ETHUSDT", 1, 0, "2", "2200.00", 10, usdt, nowMs - 20 * dayMs), "2250.00", nowMs - 18 * dayMs);
    closeSeeded(open("GBPUSD", 0, 0, "5000", "1.27000", 100, usdt, nowMs - 15 * dayMs), "1.26500", nowMs - 14 * dayMs);
    closeSeeded(open("SPY", 1, 0, "10", "460.00", 5, usd, nowMs - 10 * dayMs), "465.00", nowMs - 7 * dayMs);

    if (tradingDay) {
        // The last hours' trading: a EURUSD buy closed in two parts, a
        // BTCUSDT sell in usdt and an AAPL buy in usd, each opened and
        // closed since six hours ago.
        const DemoOrder eur = open("EURUSD", 1, 0, "3000", "1.08200", 100, usdt, nowMs - 6 * hourMs);
        // Closes 1000 of the 3000: profit 0.00060 * 1000 = 0.60. The live position is found by id
        // and drops to 2000, while the copy in eur still says 3000.
        closeSeeded(eur, "1.08260", nowMs - 5 * hourMs, "1000");
        // Must take the live position and not eur, whose old quantity would close 3000 again. The
        // 2000 left earn 0.00110 * 2000 = 2.20.
        closeSeeded(account.positions_.last(), "1.08310", nowMs - 4 * hourMs);
        closeSeeded(open("BTCUSDT", 0, 0, "0.2", "43600.0", 10, usdt, nowMs - 3 * hourMs), "43450.0", nowMs - 2 * hourMs);
        closeSeeded(open("AAPL", 1, 0, "5", "185.50", 5, usd, nowMs - 3 * hourMs), "186.20", nowMs - hourMs);
    }
    // Open: EURUSD buy and BTCUSDT sell in usdt, AAPL buy in usd, and a
    // pending XAUUSD limit buy.
    open("EURUSD", 1, 0, "10000", "1.08200", 100, usdt, nowMs - 3 * dayMs).takeProfit = dec("1.09500");
    // A sell has its stop above the opening price and its target below, the reverse of a buy. The
    // reference is used up before the next open can move the list.
    DemoOrder &btc = open("BTCUSDT", 0, 0, "0.5", "43500.0", 10, usdt, nowMs - 2 * dayMs);
    btc.stopLoss = dec("44500.0");
    btc.takeProfit = dec("41000.0");
    open("AAPL", 1, 0, "20", "185.00", 5, usd, nowMs - dayMs);
    // A big book: small positions in turn on four usdt instruments, one a
    // minute, bought and sold alternately.
    static constexpr PastTrade heldTrades[] = {{"EURUSD", "100", "1.08000", nullptr, 100, usdt},
                                               {"ETHUSDT", "0.01", "2200.00", nullptr, 10, usdt},
                                               {"GBPUSD", "100", "1.27000", nullptr, 100, usdt},
                                               {"BTCUSDT", "0.001", "43000.0", nullptr, 10, usdt}};
    // Starts over a day back and steps forward a minute at a time, so the last one opens one
    // minute before the AAPL position above.
    for (qint64 i = 0; i < openPositions; ++i) {
        const PastTrade &trade = heldTrades[i % std::size(heldTrades)];
        open(trade.ticker, (i / qint64(std::size(heldTrades))) % 2, 0, trade.qty, trade.open, trade.rate, trade.coin,
             nowMs - dayMs - (openPositions - i) * 60000);
    }
    // Holds 1 * 2000 / 20 = 100 usdt as frozen margin; together with the 200 of the withdrawal
    // below, the account starts with 300 usdt frozen.
    open("XAUUSD", 1, 1, "1", "2000.00", 20, usdt, nowMs - 5 * hourMs);

    // A withdrawal under review, frozen until it is paid out.
    account.transfers_.append({account.nextId("T"), usdt, 0, 0, dec("200"), nowMs - 2 * hourMs});
    // The year before the first deposit.
    account.seedHistory(historyRecords, nowMs - 400 * dayMs, nowMs - 31 * dayMs);
    // By now the seeded ledger has also been added to the balance, so a larger historyRecords
    // changes the money the account can trade with, not just the length of its list.
    return account;
}

// One counter serves all prefixes, so no two ids of an account share a number. The first id of
// series 0 has the number 001001, that of series 1 has 1001001; six digits is a minimum width.
QString DemoTradingAccount::nextId(const char *prefix)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(++lastId_ + 1000, 6, 10, QLatin1Char('0'));
}

// A buy sells at the bid, a sell buys back at the ask.
Decimal DemoTradingAccount::closingPrice(const DemoOrder &order) const
{
    // The result is used without a null test, so an order's ticker must be one the market knows;
    // createOrder refuses others before an order exists.
    const DemoInstrument *instrument = market_->find(order.ticker);
    return order.isBuy() ? instrument->bid : instrument->ask;
}

// The amount carries its sign: callers pass fees negated, because balance simply adds up the
// records. An instrument that is not found leaves the name empty but the record is still written.
void DemoTradingAccount::addRecord(qint64 type, const Decimal &amount, const DemoOrder &order, qint64 nowMs)
{
    const DemoInstrument *instrument = DemoInstruments::find(order.ticker);
    records_.append({nextId("R"), amount, type, order.coinType, instrument ? instrument->name : QString(),
                     order.orderId, nowMs});
}

// Writes made-up ledger records spread evenly from fromMs to toMs, exactly count of them, or none
// for zero or less. The trades behind them exist only as ledger entries: their "H" ids get no
// entry in history_.
void DemoTradingAccount::seedHistory(qint64 count, qint64 fromMs, qint64 toMs)
{
    if (count <= 0)
        return;
    // A fixed walk, so that every start serves the same ledger.
    quint64 seed = 0x9E3779B97F4A7C15ull;
    // Gives 0 to bound - 1. The unsigned multiplication wraps by definition, and the upper bits
    // are used because the low bits of such a generator repeat quickly. Adding, dropping or
    // reordering a call changes every value after it.
    const auto next = [&seed](qint64 bound) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return qint64((seed >> 33) % quint64(bound));
    };
    const auto cents = [](qint64 value) { return Decimal::fromScaled(mpz_class(static_cast<long>(value)), 2); };
    static const char *const tickers[] = {"EURUSD", "BTCUSDT", "ETHUSDT", "GBPUSD", "XAUUSD", "AAPL", "SPY"};
    // For 1000 records over 369 days this is 31,881,600 ms, a little under nine hours. At least 1
    // ms keeps the times rising even for a huge count.
    const qint64 step = std::max<qint64>(1, (toMs - fromMs) / count);
    qint64 at = fromMs;
    qint64 made = 0;
    const auto add = [&](qint64 type, const Decimal &amount, qint64 coin, const QString &ticker, const QString &orderId) {
        // Stops the ledger at exactly count, even halfway through a trade, and before an id is
        // drawn. With count = 1 only the usdt deposit is written.
        if (made >= count)
            return;
        const DemoInstrument *instrument = ticker.isEmpty() ? nullptr : DemoInstruments::find(ticker);
        records_.append({nextId("R"), amount, type, coin, instrument ? instrument->name : QString(), orderId, at});
        at += step;
        ++made;
    };
    // The history opens with a deposit in each coin.
    add(depositRecord, dec("20000"), usdt, QString(), QString());
    add(depositRecord, dec("8000"), usd, QString(), QString());
    for (qint64 trade = 0; made < count; ++trade) {
        // Every fourth trade is in usd whatever its ticker; the coin repeats every 4 trades and
        // the ticker every 7, so the pairing repeats after 28.
        const qint64 coin = trade % 4 == 3 ? usd : usdt;
        const QString ticker = QString::fromLatin1(tickers[trade % 7]);
        const QString orderId = nextId("H");
        add(openFeeRecord, -cents(20 + next(480)), coin, ticker, orderId);
        // Zero to two nights, each from -3.00 to +0.99, so funding is mostly a cost but sometimes
        // a credit.
        for (qint64 night = next(3); night > 0; --night)
            add(fundingFeeRecord, cents(next(400) - 300), coin, ticker, orderId);
        // From -100.00 to +139.99, leaning towards gains so that the balance tends to grow in
        // spite of the fees.
        add(profitRecord, cents(next(24000) - 10000), coin, ticker, orderId);
        add(closeFeeRecord, -cents(20 + next(480)), coin, ticker, orderId);
        if (trade % 9 == 8)
            add(depositRecord, cents(50000 + next(100000)), coin, QString(), QString());
        if (trade % 13 == 12)
            add(withdrawalRecord, -cents(10000 + next(30000)), coin, QString(), QString());
    }
}

// Adds up the whole ledger on each call, so a record appended with the wrong sign or coin shows
// here at once. Open positions count only through their opening fee until they close.
Decimal DemoTradingAccount::balance(qint64 coinType) const
{
    Decimal total;
    for (const DemoWalletRecord &record : records_) {
        if (record.coinType == coinType)
            total = total + record.amount;
    }
    return total;
}

// Only open positions count here; the margin of waiting limit orders belongs to frozen, so no
// order is subtracted twice in available.
Decimal DemoTradingAccount::marginHeld(qint64 coinType) const
{
    return sumOf(positions_, coinType, [](const DemoOrder &order) { return order.marginAmount; });
}

// Money set aside but not yet spent: margins of pending orders plus withdrawals not paid out. Such
// a withdrawal has no ledger record yet, so it lowers the available amount and not the balance.
Decimal DemoTradingAccount::frozen(qint64 coinType) const
{
    Decimal total = sumOf(pending_, coinType, [](const DemoOrder &order) { return order.marginAmount; });
    for (const DemoTransfer &transfer : transfers_) {
        if (transfer.coinType == coinType && transfer.type == 0 && transfer.status == 0)
            total = total + transfer.amount;
    }
    return total;
}

Decimal DemoTradingAccount::floatingPnl(qint64 coinType) const
{
    return sumOf(positions_, coinType, [this](const DemoOrder &order) { return floatingProfit(order); });
}

// With a balance of 1000, a floating loss of 50, margins of 200 and 300 frozen, 450 is left. It
// can fall below zero when the quotes turn against the positions.
Decimal DemoTradingAccount::available(qint64 coinType) const
{
    return balance(coinType) + floatingPnl(coinType) - marginHeld(coinType) - frozen(coinType);
}

// Values the position as if closed now. A buy fills at the ask and is valued at the bid, so it
// starts with a loss of the spread times the quantity.
Decimal DemoTradingAccount::floatingProfit(const DemoOrder &position) const
{
    return profitAt(position, closingPrice(position), position.qty);
}

// Uses closeQty, the quantity that was closed. A trade without a closing price falls back on its
// opening price and so gives zero.
Decimal DemoTradingAccount::realisedProfit(const DemoOrder &trade)
{
    return profitAt(trade, trade.closePrice.value_or(trade.price), trade.closeQty);
}

JsonObject DemoTradingAccount::spotWalletJson() const
{
    JsonObject wallet;
    wallet.append(QStringLiteral("walletNumber"), QStringLiteral("W100001"));
    for (const qint64 coin : {usdt, usd}) {
        // The usdt figures take the plain key and the usd ones a prefix: "amount" becomes
        // "usdAmount", "freezeAmount" becomes "usdFreezeAmount".
        const auto key = [coin](const char *name) {
            const QString plain = QString::fromLatin1(name);
            return coin == usd ? QStringLiteral("usd") + plain.left(1).toUpper() + plain.mid(1) : plain;
        };
        wallet.append(key("amount"), balance(coin).toString());
        wallet.append(key("freezeAmount"), frozen(coin).toString());
        wallet.append(key("marginAmount"), marginHeld(coin).toString());
        wallet.append(key("availableBalance"), available(coin).toString());
        wallet.append(key("floatingPnl"), floatingPnl(coin).toString());
    }
    return wallet;
}

// Checks run from the instrument onwards because later ones need it: quantity, leverage and prices
// are judged by its rules. Only after the balance check do the lists change; returns the new
// order's id.
QString DemoTradingAccount::createOrder(const DemoOrderRequest &request, qint64 nowMs)
{
    const DemoInstrument *instrument = market_->find(request.ticker);
    if (!instrument)
        refuse(BackendCode::unknownTicker, QStringLiteral("Unknown instrument %1").arg(refusalQuote(request.ticker)));
    // The market is optional in a request; when it is given it must agree with the instrument's
    // own.
    if (request.marketType && *request.marketType != instrument->market)
        refuse(BackendCode::orderRefused, QStringLiteral("%1 is not traded in that market").arg(request.ticker));
    if (request.coinType != usd && request.coinType != usdt)
        refuse(BackendCode::orderRefused, QStringLiteral("The account currency must be usd or usdt"));
    if ((request.orderType != 0 && request.orderType != 1) || (request.orderSide != 0 && request.orderSide != 1))
        refuse(BackendCode::orderRefused, QStringLiteral("Unknown order type or side"));
    DemoOrderCheck::quantity(*instrument, request.qty);
    if (!DemoInstruments::leverages(instrument->market).contains(request.marginRate))
        refuse(BackendCode::orderRefused, QStringLiteral("Leverage %1 is not offered").arg(request.marginRate));
    // A market order fills at the quote, so only a limit order's price is
    // checked (and kept).
    if (request.orderType == 1) {
        if (!request.price)
            refuse(BackendCode::orderRefused, QStringLiteral("A limit order needs a price"));
        DemoOrderCheck::price(*instrument, *request.price, "limit price");
    }
    checkStops(*instrument, request.stopLoss, request.takeProfit);

    DemoOrder order;
    // Drawn before the balance check, so an order refused for lack of money still uses up a number
    // and leaves a gap in the ids.
    order.orderId = nextId("O");
    order.ticker = request.ticker;
    order.orderType = request.orderType;
    order.orderSide = request.orderSide;
    order.qty = request.qty;
    // A market order fills at the current quote of its side, whatever
    // price came.
    order.price = request.orderType == 1 ? *request.price : (request.orderSide == 1 ? instrument->ask : instrument->bid);
    order.marginRate = request.marginRate;
    order.marginAmount = margin(order.price, order.qty, order.marginRate);
    order.stopLoss = request.stopLoss;
    order.takeProfit = request.takeProfit;
    order.coinType = request.coinType;
    order.gmtOpen = nowMs;
    // The check counts margin and fee for both order types, but only a market order is charged
    // now; a limit order pays when it is filled.
    const Decimal fee = order.totalAmount() * DemoInstrument::feeFraction();
    if (available(order.coinType) < order.marginAmount + fee)
        refuse(BackendCode::insufficientBalance, QStringLiteral("Insufficient available balance"));
    if (order.orderType == 1) {
        pending_.append(order);
    } else {
        order.fee = fee;
        addRecord(openFeeRecord, -fee, order, nowMs);
        positions_.append(order);
    }
    // A limit order is announced on being placed, and fillCrossed queues the same kind of event
    // again when it becomes a position.
    events_.append({DemoTradingEvent::Kind::created, order.orderId, {}, {}, {}, {}});
    return order.orderId;
}

// Fills pending orders first and then tests the stops, so an order filled here can also be closed
// in the same call; its id is then in the result twice.
QStringList DemoTradingAccount::fillCrossed(qint64 nowMs)
{
    QStringList done;
    for (qsizetype i = 0; i < pending_.size();) {
        const DemoOrder &order = pending_[i];
        const DemoInstrument *instrument = market_->find(order.ticker);
        // A buy at 2000.00 fills once the ask is 2000.00 or less, a sell once the bid is at its
        // price or more. An instrument that is not found leaves the order waiting.
        const bool reached = instrument && (order.isBuy() ? instrument->ask <= order.price : instrument->bid >= order.price);
        if (!reached) {
            ++i;
            continue;
        }
        // Taken out by value, because the order reference is dead once the element leaves the
        // list. The index stays put, since the next order has moved into this place. The position
        // keeps its limit price and margin even if the quote is better.
        DemoOrder position = pending_.takeAt(i);
        position.fee = position.totalAmount() * DemoInstrument::feeFraction();
        position.gmtOpen = nowMs;
        addRecord(openFeeRecord, -position.fee, position, nowMs);
        done.append(position.orderId);
        events_.append({DemoTradingEvent::Kind::created, position.orderId, {}, {}, {}, {}});
        positions_.append(position);
    }
    // Hits are collected first and closed afterwards: closeOrder removes elements from positions_,
    // which must not happen while the loop below walks over it.
    QList<std::pair<QString, Decimal>> stopped;
    for (const DemoOrder &position : std::as_const(positions_)) {
        const Decimal price = closingPrice(position);
        // A buy closes at the bid: its stop lies below, its target above; a
        // sell the other way round.
        const auto below = [&](const std::optional<Decimal> &level) { return level && price <= *level; };
        const auto above = [&](const std::optional<Decimal> &level) { return level && price >= *level; };
        // Reaching a level exactly counts. The seeded BTCUSDT sell, stop 44500.0 and target
        // 41000.0, closes when the ask is at least 44500.0 or at most 41000.0.
        const bool hit = position.isBuy() ? below(position.stopLoss) || above(position.takeProfit)
                                          : above(position.stopLoss) || below(position.takeProfit);
        if (hit)
            stopped.append({position.orderId, position.qty});
    }
    for (const auto &[orderId, qty] : std::as_const(stopped)) {
        closeOrder(orderId, qty, nowMs);
        done.append(orderId);
    }
    return done;
}

// Closes all or part of a position at the current quote. Each part becomes its own history_ entry
// under the same order id, so an id can occur there more than once.
void DemoTradingAccount::closeOrder(const QString &orderId, const Decimal &qty, qint64 nowMs)
{
    const qsizetype index = indexOf(positions_, orderId);
    if (index < 0)
        refuse(BackendCode::unknownOrder, QStringLiteral("No open position %1").arg(refusalQuote(orderId)));
    DemoOrder &position = positions_[index];
    DemoOrderCheck::quantity(*market_->find(position.ticker), qty);
    if (qty > position.qty)
        refuse(BackendCode::orderRefused,
               QStringLiteral("The quantity to close must be at most %1").arg(position.qty.toString()));
    const Decimal price = closingPrice(position);
    DemoOrder closed = position;
    closed.qty = qty;
    closed.marginAmount = margin(closed.price, qty, closed.marginRate);
    // The opening fee was charged once, on the position; a partial close
    // shows it on the part that closes last.
    closed.fee = qty == position.qty ? position.fee : Decimal();
    closed.closeQty = qty;
    closed.closePrice = price;
    closed.closeFee = price * qty * DemoInstrument::feeFraction();
    closed.gmtClose = nowMs;
    addRecord(profitRecord, profitAt(closed, price, qty), closed, nowMs);
    addRecord(closeFeeRecord, -closed.closeFee, closed, nowMs);
    history_.append(closed);
    // The event is queued before the removal, after which the position reference must not be used.
    if (qty == position.qty) {
        events_.append({DemoTradingEvent::Kind::closed, orderId, {}, {}, {}, {}});
        positions_.removeAt(index);
    } else {
        events_.append({DemoTradingEvent::Kind::reduced, orderId, qty, {}, {}, {}});
        position.qty = position.qty - qty;
        // Worked out anew from what remains: closing 4000 of 10000 at 1.08200 with a rate of 100
        // leaves 6000 and lowers the margin from 108.20 to 64.92.
        position.marginAmount = margin(position.price, position.qty, position.marginRate);
    }
}

// A full close whose event is then rewritten to carry the closing price and profit. This relies on
// closeOrder adding its trade and its event at the end of their lists.
void DemoTradingAccount::forceClose(const QString &orderId, qint64 nowMs)
{
    const qsizetype index = indexOf(positions_, orderId);
    if (index < 0)
        refuse(BackendCode::unknownOrder, QStringLiteral("No open position %1").arg(refusalQuote(orderId)));
    // The quantity passed refers into the position itself, so closeOrder must not read it after
    // removing the position.
    closeOrder(orderId, positions_.at(index).qty, nowMs);
    const DemoOrder &closed = history_.last();
    DemoTradingEvent &event = events_.last();
    event.kind = DemoTradingEvent::Kind::forcedClosed;
    event.closePrice = closed.closePrice.value_or(Decimal());
    event.profit = realisedProfit(closed);
}

// Queues a notice about a ticker and nothing more: no order, position or ledger record changes,
// and the event's order id is left unset.
void DemoTradingAccount::timeOut(const QString &ticker)
{
    DemoTradingEvent event;
    event.kind = DemoTradingEvent::Kind::timedOut;
    event.ticker = ticker;
    events_.append(event);
}

// Hands over the queue and leaves an empty one behind, so each event is delivered to one caller
// only.
QList<DemoTradingEvent> DemoTradingAccount::takeEvents()
{
    return std::exchange(events_, {});
}

// True means the order was removed, false that it had already been filled or closed. An id found
// in none of the lists is refused, and so is a second cancel of the same order.
bool DemoTradingAccount::cancelOrder(const QString &orderId)
{
    const qsizetype index = indexOf(pending_, orderId);
    if (index < 0) {
        if (indexOf(positions_, orderId) >= 0 || indexOf(history_, orderId) >= 0)
            return false;
        refuse(BackendCode::unknownOrder, QStringLiteral("No pending order %1").arg(refusalQuote(orderId)));
    }
    // Nothing needs to be paid back: frozen sums pending_, so the margin is free as soon as the
    // order is gone.
    pending_.removeAt(index);
    return true;
}

// Changes the stops of a position or pending order, and the price of a pending one only.
// Everything is checked before the first write, so a refused change leaves the order whole. No
// event is queued.
void DemoTradingAccount::modifyOrder(const DemoOrderChange &change)
{
    const qsizetype positionIndex = indexOf(positions_, change.orderId);
    const qsizetype pendingIndex = indexOf(pending_, change.orderId);
    if (positionIndex < 0 && pendingIndex < 0)
        refuse(BackendCode::unknownOrder,
               QStringLiteral("No open position or pending order %1").arg(refusalQuote(change.orderId)));
    DemoOrder &order = positionIndex >= 0 ? positions_[positionIndex] : pending_[pendingIndex];
    const DemoInstrument &instrument = *market_->find(order.ticker);
    checkStops(instrument, change.stopLoss, change.takeProfit);
    if (change.price) {
        if (positionIndex >= 0)
            refuse(BackendCode::orderRefused, QStringLiteral("The price of an open position cannot change"));
        DemoOrderCheck::price(instrument, *change.price, "limit price");
        const Decimal newMargin = margin(*change.price, order.qty, order.marginRate);
        // The order's present margin is already taken off available, so it is added back before
        // comparing. With 50 available, a margin of 100 can grow to 150.
        if (available(order.coinType) + order.marginAmount < newMargin)
            refuse(BackendCode::insufficientBalance, QStringLiteral("Insufficient available balance"));
        order.price = *change.price;
        order.marginAmount = newMargin;
    }
    // Clearing wins over a new level if both are sent; with neither, the old stop stays. The
    // target below follows the same rule.
    if (change.clearStopLoss)
        order.stopLoss.reset();
    else if (change.stopLoss)
        order.stopLoss = change.stopLoss;
    if (change.clearTakeProfit)
        order.takeProfit.reset();
    else if (change.takeProfit)
        order.takeProfit = change.takeProfit;
}

} // namespace tavrin
