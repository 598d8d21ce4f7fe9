#pragma once

// The state of one backtest over the bars of one instrument: its
// evaluator, its account and the rows of its report. A run of one
// instrument (`BacktestRun`) owns its cash; the runs of several
// instruments over one cash (`SharedCashRun`) share theirs.

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/backtest_ledger.h"
#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/node_value.h"
#include "quant_engine/strategy/report_columns.h"
#include "quant_engine/strategy/series_hand_over.h"
#include "quant_engine/strategy/strategy_evaluator.h"
#include "quant_engine/strategy/trace_columns.h"

#include "app/utils/json/json_writer.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tavrin::backtest_detail {

// File-local in every source that includes it (both run drivers), as the
// bar loop was when it lived in one: the compiler then inlines the calls
// made once per bar as it did.
namespace {

using namespace Qt::StringLiterals;

inline QString text(const mpz_class &value)
{
    return Scaled::text(value);
}

inline QString nsText(qint64 ns)
{
    return QString::number(ns);
}

// The threads that write a full report's equity column.
constexpr int kEquityColumnParts = 4;

inline const mpz_class &hundred()
{
    static const mpz_class value = Scaled::integer(100);
    return value;
}

// value x (100 +- percent) / 100
inline void percentOff(mpz_class &out, const mpz_class &value, const mpz_class &percent, bool up)
{
    Scaled::multiply(out, value, up ? mpz_class(hundred() + percent) : mpz_class(hundred() - percent));
    Scaled::divide(out, out, hundred());
}

struct Order {
    enum class Type { Market, Limit, Stop, StopLimit };

    int number = 0;
    int node = -1; // -1: a protection of the position
    qint64 decidedNs = 0; // the decision's close: another product fills at no bar opening before it
    bool shortSide = false;
    bool entry = true;
    mpz_class quantity;
    Type type = Type::Market;
    mpz_class limit;
    mpz_class stop;
    bool triggered = false; // a stop-limit whose stop was reached
    qint64 barsLeft = -1;   // bars it may still fill on (-1: until filled or cancelled)
    qint64 day = -1;        // "DAY": the UTC day of its submission
    mpz_class atr; // the ATR at the decision, for ATR protections
    bool hasAtr = false;
    QString reason; // "signal", "stop_loss", "take_profit", "trailing"
};

inline QString kindText(Order::Type type)
{
    switch (type) {
    case Order::Type::Limit: return u"limit"_s;
    case Order::Type::Stop: return u"stop"_s;
    case Order::Type::StopLimit: return u"stop_limit"_s;
    case Order::Type::Market: break;
    }
    return u"market"_s;
}

// What a run's metrics are made of.
struct RunTotals {
    const mpz_class &initialCash;
    const mpz_class &finalEquity;
    const mpz_class &maxDrawdown;
    const mpz_class &fees;
    const mpz_class &realized;
    qint64 fills = 0;
    qint64 closes = 0; // closing fills
    qint64 wins = 0;   // closing fills with a profit
};

inline JsonObject runMetrics(const RunTotals &run)
{
    mpz_class totalReturn, winRate;
    Scaled::divide(totalReturn, run.finalEquity - run.initialCash, run.initialCash);
    JsonObject metrics{{u"total_return"_s, text(totalReturn)},
                       {u"max_drawdown_ratio"_s, text(run.maxDrawdown)},
                       {u"initial_equity"_s, text(run.initialCash)},
                       {u"final_equity"_s, text(run.finalEquity)},
                       {u"net_profit"_s, text(run.finalEquity - run.initialCash)},
                       {u"fees"_s, text(run.fees)},
                       {u"realized_pnl"_s, text(run.realized)},
                       {u"fill_count"_s, run.fills},
                       {u"trade_count"_s, run.closes}};
    if (run.closes > 0) {
        Scaled::divide(winRate, Scaled::integer(run.wins), Scaled::integer(run.closes));
        metrics.insert(u"win_rate"_s, text(winRate));
    }
    return metrics;
}

// The highest equity so far and the largest fall from it, as a ratio of
// that peak.
struct DrawdownWatch {
    explicit DrawdownWatch(const mpz_class &start) : peak(start) {}

    void take(const mpz_class &equity)
    {
        if (equity > peak) {
            peak = equity;
            troughSet = false;
        }
        // At the peak the drawdown is 0, which never raises the largest.
        // Below one peak the ratio (peak - equity) / peak, cut toward zero,
        // only grows as the equity falls, so only a new low since the peak
        // can raise the largest: the division, at most bars the run's
        // costliest step, is skipped at every other bar.
        if (peak > 0 && equity != peak && (!troughSet || equity < trough)) {
            trough = equity;
            troughSet = true;
            mpz_sub(fall.get_mpz_t(), peak.get_mpz_t(), equity.get_mpz_t());
            Scaled::divide(fall, fall, peak);
            if (fall > largest)
                largest = fall;
        }
    }

    mpz_class peak;
    mpz_class largest;
    mpz_class trough; // the lowest equity since the peak, when troughSet
    bool troughSet = false;
    mpz_class fall; // reused at every take
};

// A report's members as its writer appends them: "{" before the first,
// "," before the others.
inline void appendReportMember(QByteArray &out, const char *key, const JsonValue &value)
{
    out.append(out.isEmpty() ? '{' : ',');
    appendKey(out, key);
    Json::appendCompact(out, value);
}

// The rows a run writes as things happen. The instruments of one cash
// share them, so that their orders and fills are numbered and listed in
// one sequence.
struct RunRows {
    int orders = 0;
    qint64 fills = 0;
    JsonArray decisions;
    JsonArray events;
    JsonArray fillRows;
    std::vector<JsonObject> orderRows;
};

// What the instruments of a shared-cash run have in common: the cash they
// all book on, their rows, and the account's equity over all of them.
class SharedCash {
public:
    virtual ~SharedCash() = default;
    // The cash and every instrument's holdings at its last close.
    virtual void equity(mpz_class &out) const = 0;

    mpz_class cash;
    RunRows rows;
};

// One product a run trades: its bars, its side of the account (the
// ledgers of the products of one run share its cash) and its waiting
// orders.
struct TradedInstrument {
    TradedInstrument(const FrozenBars &bars, const QString &stream, const BacktestSettings &settings)
        : bars(bars)
        , stream(stream)
        , ledger(settings.initialCash, settings.feeBps, settings.slippageBps, settings.leverage)
    {
    }

    const FrozenBars &bars;
    const QString stream;
    BacktestLedger ledger;
    std::vector<Order> pending;
    std::array<const StrategyNode *, 2> trailing = {nullptr, nullptr};
    qsizetype bar = 0; // the bar whose open fills its orders
    mpz_class close;   // its price at a decision: its last close
    bool closed = false; // a bar of it has closed (another product than the decisions')
    JsonArray journal;   // its account after each of its fills
};

class RunState final : public StrategyAccountView {
public:
    // `shared` (with the 1-based step of every bar's close in `steps`) for
    // one instrument of a shared-cash run; `traced` false leaves the
    // indicator trace out; `series` the indicator series it shares with
    // other runs over the same bars; `bound` the streams its data bindings
    // read, laid onto `bars`; `traded` the products its actions trade, when
    // they trade another one than that of `bars`.
    RunState(const StrategyModel &model, const FrozenBars &bars, const BacktestSettings &settings, bool full,
             SharedCash *shared = nullptr, const std::vector<qint64> *steps = nullptr, bool traced = true,
             SharedIndicatorSeries *series = nullptr, const IndicatorStreams *bound = nullptr,
             const TradedInstruments *traded = nullptr)
        : full_(full)
        , model_(model)
        , bars_(bars)
        , settings_(settings)
        , indicators_(model, bars, series, bound)
        , evaluator_(model, indicators_)
        , main_(bars, u"main"_s, settings)
        , others_(otherInstruments(settings, traded))
        , several_(!others_.empty())
        , instrumentOfNode_(traded && traded->bars.size() > 1 ? traded->ofNode : std::vector<int>())
        , shared_(shared)
        , steps_(steps)
        , rows_(shared ? shared->rows : ownRows_)
    {
        if (shared_)
            main_.ledger.shareCash(shared_->cash);
        instruments_.push_back(&main_);
        for (const auto &other : others_)
            instruments_.push_back(other.get());
        if (several_) {
            accountCash_ = settings.initialCash;
            for (TradedInstrument *instrument : instruments_)
                instrument->ledger.shareCash(accountCash_);
        }
        if (full_ && traced)
            chartColumns();
    }

    // One bar in two events, for a run that interleaves the bars of
    // several instruments: its open fills the orders of the last close;
    // its close evaluates the strategy and, from the warm-up on, judges
    // protections and decides (true then). A traced instrument's close
    // adds its trace row.
    void openBar(qsizetype bar)
    {
        bar_ = bar;
        fillStep_ = bar;
        main_.bar = bar;
        if (!main_.pending.empty())
            fillPending(main_);
    }
    bool closeBar(qsizetype bar)
    {
        bar_ = bar;
        bars_.values[3].get(bar, main_.close);
        track(main_, bar);
        evaluator_.evaluate(bar, *this);
        if (bar < settings_.warmupBars)
            return false;
        protect();
        decide();
        if (barsRun_ == 0)
            firstRecorded_ = bar_ + 1;
        ++barsRun_;
        trace();
        return true;
    }
    // Orders still waiting after the decisions' last bar.
    void endOfData()
    {
        for (TradedInstrument *instrument : instruments_) {
            for (const Order &order : instrument->pending)
                orderEvent(*instrument, order, u"cancelled_end_of_data"_s,
                           bars_.closeNs.empty() ? 0 : bars_.closeNs.back());
            instrument->pending.clear();
        }
    }

    // Runs the bars; "completed", or "cancelled" with the bars run so far.
    QString run(BacktestRun::Progress &progress)
    {
        if (several_)
            return runAcrossProducts(progress);
        QString status = u"completed"_s;
        mpz_class &equityNow = equityNow_;
        for (qsizetype bar = 0; bar < bars_.size(); ++bar) {
            if (progress.cancel.load(std::memory_order_relaxed) || bar == progress.stopAfter) {
                status = u"cancelled"_s;
                break;
            }
            openBar(bar);
            if (closeBar(bar))
                decisionRow(equityNow);
            progress.bars.store(bar + 1, std::memory_order_relaxed);
        }
        endOfData();
        return status;
    }

    void equity(mpz_class &out) const override
    {
        if (shared_)
            shared_->equity(out);
        else if (several_)
            accountEquity(out);
        else
            main_.ledger.equity(out, main_.close);
    }
    void cash(mpz_class &out) const override { out = main_.ledger.cash(); }
    void position(int node, bool shortSide, int port, NodeValue &out) const override
    {
        const LedgerPosition &side = instrumentOf(node).ledger.position(shortSide);
        if (port == 0) {
            out.setNumber(side.quantity);
            return;
        }
        if (!side.open()) {
            out.clear();
            return;
        }
        out.setNumber(port == 1 ? side.average : port == 2 ? side.highest : side.lowest);
    }

private:
    static std::vector<std::unique_ptr<TradedInstrument>> otherInstruments(const BacktestSettings &settings,
                                                                           const TradedInstruments *traded)
    {
        std::vector<std::unique_ptr<TradedInstrument>> out;
        for (size_t i = 1; traded && i < traded->bars.size(); ++i)
            out.push_back(std::make_unique<TradedInstrument>(*traded->bars[i], traded->streams.at(qsizetype(i)), settings));
        return out;
    }

    TradedInstrument &instrumentOf(int node)
    {
        return several_ ? *instruments_[size_t(instrumentOfNode_[size_t(node)])] : main_;
    }
    const TradedInstrument &instrumentOf(int node) const
    {
        return several_ ? *instruments_[size_t(instrumentOfNode_[size_t(node)])] : main_;
    }

    // The account of a run trading several products: the one cash, and
    // every product's margin and open profit at its last close.
    void accountEquity(mpz_class &out) const
    {
        out = accountCash_;
        mpz_class &part = holdingsPart_;
        for (TradedInstrument *instrument : instruments_) {
            instrument->ledger.holdings(part, instrument->close);
            out += part;
        }
    }
    // Fees and closed profit of every product's ledger.
    const mpz_class &feesNow() const
    {
        return several_ ? everyLedgers(&BacktestLedger::fees, feesSum_) : main_.ledger.fees();
    }
    const mpz_class &realizedNow() const
    {
        return several_ ? everyLedgers(&BacktestLedger::realized, realizedSum_) : main_.ledger.realized();
    }
    const mpz_class &everyLedgers(const mpz_class &(BacktestLedger::*part)() const noexcept, mpz_class &sum) const
    {
        sum = 0;
        for (TradedInstrument *instrument : instruments_)
            sum += (instrument->ledger.*part)();
        return sum;
    }

    // A decision bar's equity row, drawdown and frame.
    void decisionRow(mpz_class &equityNow)
    {
        equity(equityNow);
        record(equityNow);
        drawdown_.take(equityNow);
        lastEquity_ = equityNow;
    }

    // The run of a strategy whose actions trade other products than that of
    // its decision bars: every product's bars are events on one timeline,
    // a bar's open (the product's waiting orders fill) and its close (its
    // price for marks, sizing and protections; the decisions' close also
    // evaluates the strategy and decides). Events run in time order; at one
    // instant closes come before opens, the other products' closes before
    // the decision, and the products follow their order (the main one
    // first). A bar's open is never taken before the close of the bar
    // before it, and an order of another product fills at no bar that
    // opened before its decision's close. The run ends with the decisions'
    // last close.
    QString runAcrossProducts(BacktestRun::Progress &progress)
    {
        struct Event {
            qint64 ns = 0;
            quint8 rank = 0; // 0 another product's close, 1 the decision's, 2 an open
            quint32 instrument = 0;
            qsizetype bar = 0;
            bool operator<(const Event &other) const
            {
                return std::tie(ns, rank, instrument, bar) < std::tie(other.ns, other.rank, other.instrument, other.bar);
            }
        };
        const qint64 end = bars_.closeNs.empty() ? 0 : bars_.closeNs.back();
        std::vector<Event> events;
        for (size_t i = 0; i < instruments_.size(); ++i) {
            const FrozenBars &bars = instruments_[i]->bars;
            for (qsizetype bar = 0; bar < bars.size(); ++bar) {
                const qint64 open = bars.openMs[size_t(bar)] * 1000000;
                const qint64 opens = bar > 0 ? std::max(open, bars.closeNs[size_t(bar) - 1]) : open;
                const qint64 close = bars.closeNs[size_t(bar)];
                if (opens < end || i == 0)
                    events.push_back({opens, 2, quint32(i), bar});
                if (close <= end)
                    events.push_back({close, quint8(i == 0 ? 1 : 0), quint32(i), bar});
            }
        }
        std::sort(events.begin(), events.end());
        QString status = u"completed"_s;
        mpz_class &equityNow = equityNow_;
        qsizetype decisions = 0;
        fillStep_ = 0;
        for (const Event &event : events) {
            if (progress.cancel.load(std::memory_order_relaxed) || decisions == progress.stopAfter) {
                status = u"cancelled"_s;
                break;
            }
            TradedInstrument &instrument = *instruments_[event.instrument];
            if (event.rank == 2) {
                if (event.instrument == 0) {
                    openBar(event.bar);
                    continue;
                }
                instrument.bar = event.bar;
                // Held before its first close, a product is marked at the
                // open it filled at.
                if (!instrument.closed)
                    instrument.bars.values[0].get(event.bar, instrument.close);
                if (!instrument.pending.empty())
                    fillPending(instrument);
            } else if (event.rank == 0) {
                instrument.closed = true;
                instrument.bars.values[3].get(event.bar, instrument.close);
                track(instrument, event.bar);
            } else {
                if (closeBar(event.bar))
                    decisionRow(equityNow);
                fillStep_ = ++decisions;
                progress.bars.store(decisions, std::memory_order_relaxed);
            }
        }
        endOfData();
        return status;
    }

    qint64 openNs(const TradedInstrument &instrument) const
    {
        return instrument.bars.openMs[size_t(instrument.bar)] * 1000000;
    }

    // The orders of the last close fill at this bar's open, in the order
    // they were submitted.
    void fillPending(TradedInstrument &instrument)
    {
        std::vector<Order> orders;
        orders.swap(instrument.pending);
        mpz_class &open = open_;
        const FrozenBars &bars = instrument.bars;
        const qsizetype bar = instrument.bar;
        BacktestLedger &ledger = instrument.ledger;
        bars.values[0].get(bar, open);
        for (Order &order : orders) {
            // Another product's bar that opened before the decision.
            if (&instrument != &main_ && openNs(instrument) < order.decidedNs) {
                instrument.pending.push_back(order);
                continue;
            }
            LedgerPosition &side = ledger.position(order.shortSide);
            LedgerFill fill;
            mpz_class &price = price_;
            bool slipped = true;
            if (order.type != Order::Type::Market && !reached(instrument, order, open, price, slipped)) {
                if (order.barsLeft > 0)
                    --order.barsLeft;
                if (order.barsLeft == 0)
                    orderEvent(instrument, order, u"cancelled_expired"_s, bars.closeNs[size_t(bar)]);
                else
                    instrument.pending.push_back(order);
                continue;
            }
            if (order.type == Order::Type::Market)
                price = open;
            if (order.entry) {
                const bool first = !side.open();
                if (!ledger.openAt(order.shortSide, price, order.quantity, fill, slipped)) {
                    // On a shared cash a short may not open beyond what the
                    // cash covers at its fill: its proceeds fund nothing.
                    orderEvent(instrument, order,
                               shared_ && order.shortSide ? u"rejected_short_restricted"_s
                                                          : u"rejected_execution_funds"_s,
                               openNs(instrument));
                    continue;
                }
                if (first) {
                    instrument.trailing[order.shortSide ? 1 : 0] = nullptr;
                    bars.values[1].get(bar, side.highest);
                    bars.values[2].get(bar, side.lowest);
                    side.entryNode = model_.nodes()[size_t(order.node)].id;
                    side.atrDistanceBase = order.atr;
                } else {
                    ++side.adds;
                }
                protectionLevels(instrument, order.shortSide, model_.nodes()[size_t(order.node)]);
                booked(instrument, order, fill);
            } else {
                if (!side.open()) {
                    orderEvent(instrument, order, u"cancelled_flat"_s, openNs(instrument));
                    continue;
                }
                const mpz_class quantity = order.quantity > side.quantity ? side.quantity : order.quantity;
                ledger.closeAt(order.shortSide, price, quantity, fill, slipped);
                if (fill.pnl > 0)
                    ++wins_;
                ++closes_;
                booked(instrument, order, fill);
            }
        }
    }

    // Whether a waiting limit or stop order fills in this bar, and at what
    // price: a buy limit when the low reaches it, at the open when the bar
    // opens below it; a buy stop when the high reaches it, at the open when
    // the bar opens above it, with slippage; a stop-limit turns into its
    // limit once its stop is reached and fills in that bar when the price
    // its stop gives is within the limit. Sells the other way round. A
    // "DAY" order that reaches a bar of a later day expires first.
    bool reached(const TradedInstrument &instrument, Order &order, const mpz_class &open, mpz_class &price,
                 bool &slipped)
    {
        const FrozenBars &bars = instrument.bars;
        const qsizetype bar = instrument.bar;
        if (order.day >= 0 && bars.openMs[size_t(bar)] / 86400000 > order.day) {
            order.barsLeft = 1;
            return false;
        }
        const bool buy = order.entry != order.shortSide;
        mpz_class &high = high_;
        mpz_class &low = low_;
        bars.values[1].get(bar, high);
        bars.values[2].get(bar, low);
        const auto limitFill = [&](const mpz_class &from) {
            if (buy ? from <= order.limit : from >= order.limit) {
                price = from;
                slipped = false;
                return true;
            }
            if (buy ? low <= order.limit : high >= order.limit) {
                price = order.limit;
                slipped = false;
                return true;
            }
            return false;
        };
        if (order.type == Order::Type::Limit || (order.type == Order::Type::StopLimit && order.triggered))
            return limitFill(open);
        if (!(buy ? high >= order.stop : low <= order.stop))
            return false;
        const mpz_class &start = buy ? (open > order.stop ? open : order.stop) : (open < order.stop ? open : order.stop);
        if (order.type == Order::Type::Stop) {
            price = start;
            return true;
        }
        order.triggered = true;
        if (buy ? start <= order.limit : start >= order.limit) {
            price = start;
            slipped = false;
            return true;
        }
        return false;
    }

    void booked(TradedInstrument &instrument, const Order &order, const LedgerFill &fill)
    {
        orderEvent(instrument, order, u"filled"_s, openNs(instrument));
        const bool buy = order.entry != order.shortSide;
        const qint64 number = ++rows_.fills;
        accountChanged_ = true;
        if (!full_)
            return;
        const QString node = order.node >= 0 ? model_.nodes()[size_t(order.node)].id : u"protect."_s + order.reason;
        mpz_class gross;
        Scaled::multiply(gross, fill.price, fill.quantity);
        rows_.fillRows.append(JsonObject{{u"id"_s, u"fill:"_s + QString::number(number)},
                                 {u"number"_s, number},
                                 {u"order"_s, orderId(order)},
                                 {u"node"_s, node},
                                 {u"symbol"_s, instrument.bars.instrument},
                                 {u"side"_s, buy ? u"buy"_s : u"sell"_s},
                                 {u"trade_side"_s, buy ? u"buy"_s : u"sell"_s},
                                 {u"position_side"_s, order.shortSide ? u"short"_s : u"long"_s},
                                 {u"effect"_s, order.entry ? u"open"_s : u"close"_s},
                                 {u"reason"_s, order.reason},
                                 {u"price"_s, text(fill.price)},
                                 {u"quantity"_s, text(fill.quantity)},
                                 {u"gross"_s, text(gross)},
                                 {u"fee"_s, text(fill.fee)},
                                 {u"realized_pnl"_s, text(fill.pnl)},
                                 {u"remaining"_s, u"0"_s},
                                 {u"bar_index"_s, stepOf(fillStep_)},
                                 {u"source_sequence"_s, stepOf(fillStep_)},
                                 {u"timestamp_ns"_s, nsText(openNs(instrument))}});
        if (shared_ || several_)
            journalEntry(instrument, number);
    }

    // The instrument's account after one of its fills: its closed profit
    // before fees, its fees and its net quantity, with the shared cash.
    void journalEntry(TradedInstrument &instrument, qint64 number)
    {
        const BacktestLedger &ledger = instrument.ledger;
        mpz_class net = ledger.position(false).quantity - ledger.position(true).quantity;
        instrument.journal.append(JsonObject{{u"sequence"_s, number},
                                   {u"timestamp_ns"_s, nsText(openNs(instrument))},
                                   {u"fill"_s, u"fill:"_s + QString::number(number)},
                                   {u"after"_s, JsonObject{{u"realized_gross"_s, text(ledger.realized())},
                                                          {u"fees"_s, text(ledger.fees())},
                                                          {u"quantity"_s, text(net)},
                                                          {u"cash"_s, text(ledger.cash())}}}});
    }

    // The step a bar's rows carry: the bar itself (1-based) in a run of
    // one instrument, its close's step in a shared-cash run.
    qint64 stepOf(qsizetype bar) const { return steps_ ? (*steps_)[size_t(bar)] : qint64(bar + 1); }

    // Highest and lowest since the first entry, over the bars held.
    void track(TradedInstrument &instrument, qsizetype bar)
    {
        mpz_class &high = high_;
        mpz_class &low = low_;
        bool loaded = false;
        for (const bool shortSide : {false, true}) {
            LedgerPosition &side = instrument.ledger.position(shortSide);
            if (!side.open())
                continue;
            if (!loaded) {
                instrument.bars.values[1].get(bar, high);
                instrument.bars.values[2].get(bar, low);
                loaded = true;
            }
            if (high > side.highest)
                side.highest = high;
            if (low < side.lowest)
                side.lowest = low;
        }
    }

    // Stop-loss and take-profit from the average after every entry fill.
    void protectionLevels(TradedInstrument &instrument, bool shortSide, const StrategyNode &node)
    {
        LedgerPosition &side = instrument.ledger.position(shortSide);
        const auto level = [&](const QString &stem, bool towardsProfit, bool &has, mpz_class &out) {
            const QString &mode = node.setting(stem + u"Mode"_s);
            // An entry without this protection keeps the position's level.
            if (mode == u"none")
                return;
            mpz_class value;
            FixedDecimal::parse(node.setting(stem + u"Value"_s), value);
            has = true;
            // A long position's stop lies below, its target above.
            const bool up = towardsProfit != shortSide;
            if (mode == u"percent")
                percentOff(out, side.average, value, up);
            else if (mode == u"price")
                out = value;
            else if (mode == u"atr") {
                mpz_class distance;
                Scaled::multiply(distance, value, side.atrDistanceBase);
                out = up ? mpz_class(side.average + distance) : mpz_class(side.average - distance);
            }
        };
        accountChanged_ = true;
        level(u"stopLoss"_s, false, side.hasStop, side.stop);
        level(u"takeProfit"_s, true, side.hasTake, side.take);
        if (node.setting(u"trailingMode"_s) != u"none")
            instrument.trailing[shortSide ? 1 : 0] = &node;
    }

    // Protections are judged at the decision's close, against each
    // product's last close, and exit at the product's next open.
    void protect()
    {
        if (!several_)
            return protect(main_);
        for (TradedInstrument *instrument : instruments_)
            protect(*instrument);
    }
    void protect(TradedInstrument &instrument)
    {
        const mpz_class &close = instrument.close;
        for (const bool shortSide : {false, true}) {
            LedgerPosition &side = instrument.ledger.position(shortSide);
            // A waiting limit or stop exit does not hold a protection back.
            if (!side.open() || hasPendingExit(instrument, shortSide, true))
                continue;
            trail(instrument, shortSide);
            QString reason;
            if (side.hasStop && (shortSide ? close >= side.stop : close <= side.stop))
                reason = side.hasTrailed ? u"trailing"_s : u"stop_loss"_s;
            else if (side.hasTake && (shortSide ? close <= side.take : close >= side.take))
                reason = u"take_profit"_s;
            if (reason.isEmpty())
                continue;
            cancelEntries(instrument, shortSide, u"cancelled_protection"_s, true);
            Order order;
            order.shortSide = shortSide;
            order.entry = false;
            order.quantity = side.quantity;
            order.reason = reason;
            submit(instrument, order);
            decided(instrument, u"protect."_s + reason, u"submitted"_s, &order.quantity);
        }
    }

    void trail(TradedInstrument &instrument, bool shortSide)
    {
        const StrategyNode *node = instrument.trailing[shortSide ? 1 : 0];
        if (!node || node->setting(u"trailingMode"_s) == u"none")
            return;
        LedgerPosition &side = instrument.ledger.position(shortSide);
        const QString &mode = node->setting(u"trailingMode"_s);
        mpz_class value, candidate;
        FixedDecimal::parse(node->setting(u"trailingValue"_s), value);
        const mpz_class &extreme = shortSide ? side.lowest : side.highest;
        if (mode == u"percent")
            percentOff(candidate, extreme, value, shortSide);
        else {
            mpz_class distance = value;
            if (mode == u"atr") {
                const NodeValue &atr = evaluator_.input(entryIndex(*node), u"atr"_s);
                if (atr.state != NodeValue::State::Number)
                    return;
                Scaled::multiply(distance, value, atr.number);
            }
            candidate = shortSide ? mpz_class(extreme + distance) : mpz_class(extreme - distance);
        }
        // Only ever tightened.
        if (!side.hasStop || (shortSide ? candidate < side.stop : candidate > side.stop)) {
            accountChanged_ = true;
            side.stop = candidate;
            side.hasStop = true;
            side.hasTrailed = true;
        }
    }

    int entryIndex(const StrategyNode &node) const { return int(&node - model_.nodes().data()); }

    static bool hasPendingExit(const TradedInstrument &instrument, bool shortSide, bool marketOnly = false)
    {
        return std::any_of(instrument.pending.begin(), instrument.pending.end(), [&](const Order &o) {
            return !o.entry && o.shortSide == shortSide && (!marketOnly || o.type == Order::Type::Market);
        });
    }
    static bool hasPendingEntry(const TradedInstrument &instrument, bool shortSide)
    {
        return std::any_of(instrument.pending.begin(), instrument.pending.end(),
                           [&](const Order &o) { return o.entry && o.shortSide == shortSide; });
    }

    // Cancels the side's waiting entries, and with waitingExits its limit
    // and stop exits too.
    void cancelEntries(TradedInstrument &instrument, bool shortSide, const QString &status, bool waitingExits = false)
    {
        std::vector<Order> kept;
        for (const Order &order : instrument.pending) {
            if (order.shortSide == shortSide
                && (order.entry || (waitingExits && order.type != Order::Type::Market)))
                orderEvent(instrument, order, status, bars_.closeNs[size_t(bar_)]);
            else
                kept.push_back(order);
        }
        instrument.pending.swap(kept);
    }

    void decide()
    {
        for (const int node : model_.policies()) {
            if (!evaluator_.condition(node).isTrue())
                continue;
            if (evaluator_.risingEdge(node) && evaluator_.wasTrue(node))
                continue;
            const StrategyNode &action = model_.nodes()[size_t(node)];
            if (action.kind == u"entry")
                enter(node, action);
            else if (action.kind == u"exit")
                leave(node, action);
            else
                cancelOrders(node, action);
        }
    }

    void enter(int node, const StrategyNode &action)
    {
        TradedInstrument &instrument = instrumentOf(node);
        const BacktestLedger &ledger = instrument.ledger;
        const bool shortSide = action.setting(u"side"_s) == u"short";
        const LedgerPosition &side = ledger.position(shortSide);
        const bool adding = action.setting(u"entryMode"_s) == u"add";
        const auto skip = [&](const char *outcome) {
            decided(instrument, action.id, QString::fromLatin1(outcome), nullptr);
        };
        if (hasPendingEntry(instrument, shortSide))
            return skip("pending_entry");
        if (hasPendingExit(instrument, shortSide))
            return skip("pending_exit");
        if (!settings_.hedge && (ledger.position(!shortSide).open() || hasPendingEntry(instrument, !shortSide)))
            return skip("opposite_position_open");
        if (!adding && side.open())
            return skip("position_open");
        if (adding && (!side.open() || side.adds >= action.setting(u"maxAdds"_s).toInt()))
            return skip("add_limit_or_flat");
        Order order;
        order.node = node;
        order.shortSide = shortSide;
        order.reason = u"signal"_s;
        const NodeValue &atr = evaluator_.input(node, u"atr"_s);
        const bool needsAtr = action.setting(u"stopLossMode"_s) == u"atr"
                              || action.setting(u"takeProfitMode"_s) == u"atr"
                              || action.setting(u"trailingMode"_s) == u"atr";
        if (needsAtr && (atr.state != NodeValue::State::Number || atr.number <= 0))
            return skip("atr_not_ready");
        if (atr.state == NodeValue::State::Number) {
            order.atr = atr.number;
            order.hasAtr = true;
        }
        if (!priced(node, action, order))
            return skip("price_unavailable");
        if (!size(instrument, node, action, order))
            return skip("quantity_below_minimum");
        submit(instrument, order);
        decided(instrument, action.id, u"submitted"_s, &order.quantity);
    }

    // Whole contracts an entry may buy at its product's last close with the
    // slippage it will pay: the linear-margin budget, or the quantity held
    // to the cash cap; never more than the cash covers.
    bool size(const TradedInstrument &instrument, int node, const StrategyNode &action, Order &order) const
    {
        const BacktestLedger &ledger = instrument.ledger;
        mpz_class &quantity = order.quantity;
        mpz_class reference, unit, cap;
        // A limit is sized at its limit, a stop at its stop with slippage.
        if (order.type == Order::Type::Limit || order.type == Order::Type::StopLimit)
            reference = order.limit;
        else
            ledger.fillPrice(reference, order.type == Order::Type::Stop ? order.stop : instrument.close,
                             !order.shortSide);
        ledger.unitCost(unit, reference);
        if (unit <= 0)
            return false;
        if (settings_.linearMargin) {
            mpz_class equityNow, budget;
            equity(equityNow);
            if (equityNow < 0)
                equityNow = 0;
            Scaled::multiply(budget, equityNow, settings_.entryPercent);
            Scaled::divide(budget, budget, hundred());
            Scaled::divide(quantity, budget, unit);
        } else {
            const NodeValue &given = evaluator_.input(node, u"quantity"_s);
            if (model_.source(node, u"quantity"_s) || action.literals.contains(u"quantity"_s)) {
                if (given.state != NodeValue::State::Number)
                    return false;
                quantity = given.number;
            } else
                FixedDecimal::parse(action.setting(u"quantity"_s), quantity);
            FixedDecimal::parse(action.setting(u"cashCap"_s), cap);
            mpz_class cost;
            Scaled::multiply(cost, quantity, unit);
            if (cost > cap)
                Scaled::divide(quantity, cap, unit);
        }
        mpz_class cost;
        Scaled::floorWhole(quantity, quantity);
        Scaled::multiply(cost, quantity, unit);
        if (cost > ledger.cash())
            Scaled::divide(quantity, ledger.cash(), unit);
        Scaled::floorWhole(quantity, quantity);
        return quantity >= Scaled::integer(1);
    }

    void leave(int node, const StrategyNode &action)
    {
        TradedInstrument &instrument = instrumentOf(node);
        const bool shortSide = action.setting(u"side"_s) == u"short";
        const LedgerPosition &side = instrument.ledger.position(shortSide);
        if (!side.open() || hasPendingExit(instrument, shortSide)) {
            decided(instrument, action.id, u"flat_or_pending_exit"_s, nullptr);
            return;
        }
        Order order;
        order.node = node;
        order.shortSide = shortSide;
        order.entry = false;
        order.reason = u"signal"_s;
        if (!priced(node, action, order)) {
            decided(instrument, action.id, u"price_unavailable"_s, nullptr);
            return;
        }
        const QString &mode = action.setting(u"closeMode"_s);
        if (mode == u"quantity") {
            const NodeValue &given = evaluator_.input(node, u"quantity"_s);
            if (given.state == NodeValue::State::Number)
                order.quantity = given.number;
            else
                FixedDecimal::parse(action.setting(u"quantity"_s), order.quantity);
            if (order.quantity > side.quantity)
                order.quantity = side.quantity;
        } else if (mode == u"percent") {
            mpz_class percent;
            FixedDecimal::parse(action.setting(u"closePercent"_s), percent);
            Scaled::multiply(order.quantity, side.quantity, percent);
            Scaled::divide(order.quantity, order.quantity, hundred());
        } else {
            order.quantity = side.quantity;
        }
        Scaled::floorWhole(order.quantity, order.quantity);
        if (order.quantity < Scaled::integer(1)) {
            decided(instrument, action.id, u"quantity_below_minimum"_s, nullptr);
            return;
        }
        cancelEntries(instrument, shortSide, u"cancelled_exit_signal"_s);
        submit(instrument, order);
        decided(instrument, action.id, u"submitted"_s, &order.quantity);
    }

    // The order's type, its prices (the "limitPrice" and "stopPrice"
    // inputs when wired or given as literals, else the settings; false
    // when one it uses is absent or not above 0) and how long it waits.
    bool priced(int node, const StrategyNode &action, Order &order) const
    {
        const QString &type = action.setting(u"orderType"_s);
        order.type = type == u"limit"  ? Order::Type::Limit
                     : type == u"stop" ? Order::Type::Stop
                     : type == u"stop_limit" ? Order::Type::StopLimit
                                             : Order::Type::Market;
        if (order.type == Order::Type::Market)
            return true;
        const auto read = [&](const QString &port, mpz_class &out) {
            if (model_.source(node, port) || action.literals.contains(port)) {
                const NodeValue &given = evaluator_.input(node, port);
                if (given.state != NodeValue::State::Number)
                    return false;
                out = given.number;
            } else if (!FixedDecimal::parse(action.setting(port), out))
                return false;
            return out > 0;
        };
        if (order.type != Order::Type::Stop && !read(u"limitPrice"_s, order.limit))
            return false;
        if (order.type != Order::Type::Limit && !read(u"stopPrice"_s, order.stop))
            return false;
        const QString &force = action.setting(u"timeInForce"_s);
        if (force == u"IOC" || force == u"FOK")
            order.barsLeft = 1;
        else if (force == u"BARS")
            order.barsLeft = action.setting(u"validBars"_s).toLongLong();
        else if (force == u"DAY")
            order.day = bars_.closeNs[size_t(bar_)] / 1000000 / 86400000;
        return true;
    }

    // The strategy's waiting orders of the tag (or all of them, or those
    // of the node's product: scope "symbol"), the products in their
    // order; the exits of protections are the position's own and stay.
    void cancelOrders(int node, const StrategyNode &action)
    {
        const bool byTag = action.setting(u"scope"_s) == u"tag";
        TradedInstrument &own = instrumentOf(node);
        const bool ownOnly = action.setting(u"scope"_s) == u"symbol";
        qint64 cancelled = 0;
        for (TradedInstrument *instrument : instruments_) {
            if (ownOnly && instrument != &own)
                continue;
            std::vector<Order> kept;
            for (const Order &order : instrument->pending) {
                const bool mine = order.node >= 0
                                  && (!byTag
                                      || model_.nodes()[size_t(order.node)].setting(u"orderTag"_s)
                                             == action.setting(u"orderTag"_s));
                if (mine) {
                    orderEvent(*instrument, order, u"cancelled_by_node"_s, bars_.closeNs[size_t(bar_)]);
                    ++cancelled;
                } else
                    kept.push_back(order);
            }
            instrument->pending.swap(kept);
        }
        JsonObject row = decision(own, action.id, u"cancelled_orders"_s, nullptr);
        row.insert(u"count"_s, cancelled);
        if (full_)
            rows_.decisions.append(row);
    }

    void submit(TradedInstrument &instrument, Order &order)
    {
        if (rows_.orders >= BacktestRun::maxOrders)
            throw EngineFailure(u"research_order_quota"_s, QString());
        order.number = ++rows_.orders;
        order.decidedNs = bars_.closeNs[size_t(bar_)];
        instrument.pending.push_back(order);
        orderEvent(instrument, order, u"accepted"_s, order.decidedNs);
    }

    QString orderId(const Order &order) const { return u"order:"_s + QString::number(order.number); }

    void orderEvent(const TradedInstrument &instrument, const Order &order, const QString &status, qint64 ns)
    {
        if (!full_)
            return;
        const bool buy = order.entry != order.shortSide;
        const QString node = order.node >= 0 ? model_.nodes()[size_t(order.node)].id : u"protect."_s + order.reason;
        const QString quantity = text(order.quantity);
        rows_.events.append(JsonObject{{u"kind"_s, u"order"_s},
                                  {u"timestamp_ns"_s, nsText(ns)},
                                  {u"order"_s, JsonObject{{u"id"_s, orderId(order)},
                                                          {u"node"_s, node},
                                                          {u"symbol"_s, instrument.bars.instrument},
                                                          {u"side"_s, buy ? u"buy"_s : u"sell"_s},
                                                          {u"position_side"_s, order.shortSide ? u"short"_s : u"long"_s},
                                                          {u"effect"_s, order.entry ? u"open"_s : u"close"_s},
                                                          {u"quantity"_s, quantity},
                                                          {u"status"_s, status}}}});
        // The order as it stands last: its status and what is left of it.
        if (size_t(order.number) > rows_.orderRows.size())
            rows_.orderRows.resize(size_t(order.number));
        const QString tag = order.node >= 0 ? model_.nodes()[size_t(order.node)].setting(u"orderTag"_s) : QString();
        JsonObject row{{u"id"_s, orderId(order)},
                       {u"node"_s, node},
                       {u"symbol"_s, instrument.bars.instrument},
                       {u"kind"_s, kindText(order.type)},
                       {u"side"_s, buy ? u"buy"_s : u"sell"_s},
                       {u"position_side"_s, order.shortSide ? u"short"_s : u"long"_s},
                       {u"effect"_s, order.entry ? u"open"_s : u"close"_s},
                       {u"quantity"_s, quantity},
                       {u"status"_s, status},
                       {u"remaining"_s, status == u"filled" ? u"0"_s : quantity}};
        if (!tag.isEmpty())
            row.insert(u"tag"_s, tag);
        if (order.type == Order::Type::Limit || order.type == Order::Type::StopLimit)
            row.insert(u"limit_price"_s, text(order.limit));
        if (order.type == Order::Type::Stop || order.type == Order::Type::StopLimit)
            row.insert(u"stop_price"_s, text(order.stop));
        rows_.orderRows[size_t(order.number) - 1] = row;
    }

    void decided(const TradedInstrument &instrument, const QString &node, const QString &outcome,
                 const mpz_class *quantity)
    {
        if (full_)
            rows_.decisions.append(decision(instrument, node, outcome, quantity));
    }

    JsonObject decision(const TradedInstrument &instrument, const QString &node, const QString &outcome,
                        const mpz_class *quantity) const
    {
        JsonObject row{{u"timestamp_ns"_s, nsText(bars_.closeNs[size_t(bar_)])},
                       {u"bar_index"_s, stepOf(bar_)},
                       {u"node"_s, node},
                       {u"outcome"_s, outcome}};
        if (shared_ || several_)
            row.insert(u"symbol"_s, instrument.bars.instrument);
        if (quantity)
            row.insert(u"quantity"_s, text(*quantity));
        return row;
    }

    // The bar's row of the equity curve, and a frame of the account when
    // its positions, margin or protection levels changed (and at the first
    // row): a frame's account holds until the next frame, so the report
    // grows with the trades, not with the bars.
    void record(const mpz_class &equityNow)
    {
        if (!full_)
            return;
        const qsizetype row = barsRun_ - 1;
        // The equity as a value, not yet as text: the report writes the
        // column in parts side by side (a long run's largest column).
        if (row >= equity_.size())
            equity_.resize(std::max(row + 1, std::max<qsizetype>(barsOfAWholeRun(), 2 * equity_.size())));
        equity_.set(row, equityNow);
        equityHandOver_.recorded(row);
        feesColumn_.changedDecimal(row, feesNow());
        if (row == 0 || accountChanged_) {
            frames_.append(frame());
            accountChanged_ = false;
        }
    }

public:
    // The open positions as a frame lists them, the products in their
    // order, adding their margin and net quantity (long less short) to
    // `margin` and `net`.
    void appendPositions(JsonArray &positions, mpz_class &margin, mpz_class &net) const
    {
        for (TradedInstrument *instrument : instruments_)
            appendPositions(*instrument, positions, margin, net);
    }

private:
    static void appendPositions(const TradedInstrument &instrument, JsonArray &positions, mpz_class &margin,
                                mpz_class &net)
    {
        mpz_class cost;
        for (const bool shortSide : {false, true}) {
            const LedgerPosition &side = instrument.ledger.position(shortSide);
            if (!side.open())
                continue;
            margin += side.margin;
            Scaled::multiply(cost, side.average, side.quantity);
            net += shortSide ? mpz_class(-side.quantity) : side.quantity;
            JsonObject account{{u"quantity"_s, text(side.quantity)},
                               {u"cost"_s, text(cost)},
                               {u"average_price"_s, text(side.average)},
                               {u"margin"_s, text(side.margin)},
                               {u"entry_node"_s, side.entryNode},
                               {u"adds"_s, side.adds}};
            if (side.hasStop)
                account.insert(u"stop_price"_s, text(side.stop));
            if (side.hasTake)
                account.insert(u"take_price"_s, text(side.take));
            positions.append(JsonObject{{u"symbol"_s, instrument.bars.instrument},
                                        {u"side"_s, shortSide ? u"short"_s : u"long"_s},
                                        {u"account"_s, account}});
        }
    }

public:
    // Whether a fill or a protection level changed the account since the
    // last call.
    bool takeAccountChanged() { return std::exchange(accountChanged_, false); }
    void holdings(mpz_class &out) const { main_.ledger.holdings(out, main_.close); }
    const BacktestLedger &ledger() const { return main_.ledger; }
    const FrozenBars &bars() const { return bars_; }
    qint64 barsRun() const { return barsRun_; }
    qint64 closes() const { return closes_; }
    qint64 wins() const { return wins_; }
    const JsonArray &journal() const { return main_.journal; }

private:
    JsonObject frame() const
    {
        mpz_class margin, net;
        JsonArray positions;
        appendPositions(positions, margin, net);
        const QString cash = text(main_.ledger.cash());
        JsonObject account{{u"cash"_s, cash},
                           {u"available_cash"_s, cash},
                           {u"fees"_s, text(feesNow())},
                           {u"quantity"_s, text(net)},
                           {u"realized_gross"_s, text(realizedNow())},
                           {u"margin"_s, JsonObject{{u"balance"_s, text(main_.ledger.cash() + margin)},
                                                    {u"used"_s, text(margin)},
                                                    {u"available"_s, cash}}},
                           {u"positions"_s, positions}};
        // Quantities of several products do not add up: each position
        // holds its own.
        if (several_)
            account.remove(u"quantity"_s);
        return JsonObject{{u"source_sequence"_s, qint64(bar_ + 1)},
                          {u"bar_index"_s, qint64(bar_ + 1)},
                          {u"timestamp_ns"_s, nsText(bars_.closeNs[size_t(bar_)])},
                          {u"phase"_s, u"decision_close"_s},
                          {u"account"_s, account}};
    }

    // The trace: each indicator output and each crossing, per bar. An
    // output of a precomputed series is written from that series with the
    // report; the others are recorded at every bar.
    void chartColumns()
    {
        for (const auto &[node, port] : tracedOutputs(model_)) {
            const QString &kind = model_.nodes()[size_t(node)].kind;
            columns_.append(traceColumn(model_, node, port));
            const Series *series = indicators_.series(node, 0) ? indicators_.series(node, port) : nullptr;
            if (!series)
                evaluator_.keep(node, port);
            traced_.emplace_back(node, port);
            traceBool_.push_back(kind == u"crossUp" || kind == u"crossDown");
            traceSeries_.push_back(series);
            traceColumns_.emplace_back();
        }
    }

    void trace()
    {
        if (!full_ || traced_.empty())
            return;
        const qsizetype row = barsRun_ - 1;
        for (size_t column = 0; column < traced_.size(); ++column) {
            if (traceSeries_[column])
                continue;
            const NodeValue &value = evaluator_.output(traced_[column].first, traced_[column].second);
            ReportColumn &out = traceColumns_[column];
            if (traceBool_[column])
                out.changedState(row, value.state == NodeValue::State::Bool ? (value.flag ? 2 : 1) : 0);
            else if (value.state == NodeValue::State::Number)
                out.decimal(value.number);
            else
                out.null();
        }
    }

public:
    JsonObject metrics() const
    {
        return runMetrics(RunTotals{settings_.initialCash, barsRun_ > 0 ? lastEquity_ : settings_.initialCash,
                                    drawdown_.largest, feesNow(), realizedNow(), rows_.fills, closes_, wins_});
    }

    // The columns of the per-bar tables that the run does not change: the
    // bars' close times and the traced outputs of precomputed series, for
    // the `count` bars run from bar `first`. They read only what the run
    // leaves alone, so another thread may write them while it runs.
    struct FixedColumns {
        qsizetype first = -1;
        qsizetype count = -1;
        QByteArray times;
        std::vector<QByteArray> series; // one per traced output; empty for the others
        // Room for the whole report, each of its pages touched once.
        QByteArray storage;
        // The equity column's values, written while the bars ran.
        SeriesHandOver::Text equity;
    };

    // The equity column written on another thread while the bars run, from
    // the rows the run hands over as it records them (see SeriesHandOver);
    // it returns once the run has ended its hand-over. The run's equity
    // series is sized once at its first row, before any row is handed over.
    SeriesHandOver::Text equityWrittenMeanwhile() const { return equityHandOver_.write(); }
    // The run's side: no more rows (whether the run ended, stopped or failed).
    void endEquityHandOver() { equityHandOver_.end(); }

    // Room for the report of a run of `rows` bars: the per-bar columns at
    // about their usual width, and the rows that grow with the trades.
    qsizetype reportRoom(qint64 rows) const { return qsizetype(rows) * qsizetype(48 + 32 * traced_.size()) + 65536; }

    // The storage a whole run's report is written into, its pages made
    // present: a second thread, idle while the bars run, takes the cost of
    // the kernel mapping them (a long run's report is megabytes), which the
    // run's own thread would otherwise pay while it writes the report.
    // `stop` (the run's cancel) ends the touching early: the storage is
    // then only partly present.
    QByteArray touchedReportStorage(const std::atomic<bool> *stop = nullptr) const
    {
        QByteArray storage;
        const qsizetype room = reportRoom(barsOfAWholeRun());
        storage.resize(room);
        constexpr qsizetype kPage = 4096;
        constexpr qsizetype kPagesBetweenLooks = 256;
        for (qsizetype at = 0; at < room; at += kPage) {
            if (at % (kPage * kPagesBetweenLooks) == 0 && stop && stop->load(std::memory_order_relaxed))
                break;
            storage.data()[at] = 0;
        }
        storage.resize(0); // the capacity stays
        return storage;
    }

    // With `stop` (the run's cancel) set before the last column, none: the
    // report then writes the columns of the bars the run ran. A search's
    // beaten guesses so leave the processors to the trials and the winner's
    // report instead of writing columns nobody reads.
    FixedColumns fixedColumns(qsizetype first, qsizetype count, const std::atomic<bool> *stop = nullptr) const
    {
        FixedColumns out{first, count, {}, std::vector<QByteArray>(traced_.size()), {}, {}};
        appendTimesColumn(out.times, bars_.closeNs, first, count);
        for (size_t column = 0; column < traced_.size(); ++column) {
            if (stop && stop->load(std::memory_order_relaxed))
                return FixedColumns{};
            if (traceSeries_[column])
                appendSeriesColumn(out.series[column], *traceSeries_[column], first, count);
        }
        return out;
    }

    // The bar a run to the end starts its tables at, and their rows.
    qsizetype firstBarRun() const { return std::min<qsizetype>(settings_.warmupBars, bars_.size()); }
    qsizetype barsOfAWholeRun() const { return bars_.size() - firstBarRun(); }

    // The fixed columns of the bars this run ran, and the list of their
    // steps (a shared-cash run's trace rows).
    FixedColumns ranFixedColumns() const { return fixedColumns(firstRecorded_ - 1, barsRun_); }
    QByteArray ranSteps() const
    {
        QByteArray out("[");
        for (qint64 row = 0; row < barsRun_; ++row) {
            if (row > 0)
                out.append(',');
            out.append(QByteArray::number(stepOf(qsizetype(firstRecorded_ - 1 + row))));
        }
        out.append(']');
        return out;
    }

    // The report as JSON text; the per-bar tables in their column form.
    // `fixed` is used when it covers the bars this run ran.
    QByteArray report(const QString &status, FixedColumns fixed) const
    {
        const SeriesHandOver::Text equity = std::move(fixed.equity);
        if (barsRun_ > 0 ? fixed.first != firstRecorded_ - 1 || fixed.count != barsRun_ : fixed.count != 0)
            fixed = fixedColumns(firstRecorded_ - 1, barsRun_);
        QByteArray out = std::move(fixed.storage);
        out.reserve(reportRoom(barsRun_));
        const auto member = [&](const char *key, const JsonValue &value) { appendReportMember(out, key, value); };
        member("status", status);
        member("terminal", status);
        member("instrument", bars_.instrument);
        if (several_)
            member("instruments", instrumentRows());
        member("bars", qint64(bars_.size()));
        member("bars_run", barsRun_);
        member("initial_cash", text(settings_.initialCash));
        member("metrics", metrics());
        member("decisions", rows_.decisions);
        member("execution_events", rows_.events);
        JsonArray orders;
        for (const JsonObject &row : rows_.orderRows)
            orders.append(row);
        member("orders", orders);
        member("fills", rows_.fillRows);
        member("frames", frames_);
        if (several_)
            member("journal", journalRows());
        const QByteArray sequence = "{\"from\":" + QByteArray::number(firstRecorded_) + '}';
        // The bars' close times, the same column in both tables.
        const QByteArray &times = fixed.times;
        out.append(",\"equity_curve\":");
        table(out, barsRun_,
              {{"source_sequence", [&] { out.append(sequence); }},
               {"bar_index", [&] { out.append(sequence); }},
               {"timestamp_ns", [&] { out.append(times); }},
               {"equity", [&] {
                    if (equity.rows == barsRun_) {
                        out.append('[');
                        out.append(equity.values);
                        out.append(']');
                    } else {
                        appendSeriesColumn(out, equity_, 0, barsRun_, kEquityColumnParts);
                    }
                }},
               {"fees", [&] { feesColumn_.appendJson(out); }}});
        out.append(",\"chart_trace\":");
        appendTrace(out, fixed, sequence);
        out.append('}');
        return out;
    }

    // The products a run trading several lists, in their order.
    JsonArray instrumentRows() const
    {
        JsonArray rows;
        for (TradedInstrument *instrument : instruments_)
            rows.append(JsonObject{{u"stream"_s, instrument->stream},
                                   {u"instrument"_s, instrument->bars.instrument},
                                   {u"bars"_s, qint64(instrument->bars.size())}});
        return rows;
    }
    // Its account per product after each of the product's fills, as a
    // shared-cash run writes it: a row per product with a fill.
    JsonArray journalRows() const
    {
        JsonArray rows;
        for (TradedInstrument *instrument : instruments_) {
            if (!instrument->journal.isEmpty())
                rows.append(JsonObject{{u"account"_s, instrument->bars.instrument},
                                       {u"stream"_s, instrument->stream},
                                       {u"entries"_s, instrument->journal}});
        }
        return rows;
    }

    // The trace of the bars run, {"columns", "rows"}: `fixed` covers them,
    // `barIndex` is the column of their "bar_index".
    void appendTrace(QByteArray &out, const FixedColumns &fixed, const QByteArray &barIndex) const
    {
        out.append("{\"columns\":");
        Json::appendCompact(out, columns_);
        out.append(",\"rows\":");
        const bool traced = !traced_.empty();
        table(out, traced ? barsRun_ : 0,
              {{"timestamp_ns", [&] {
                    if (traced)
                        out.append(fixed.times);
                    else
                        out.append("[]");
                }},
               {"bar_index", [&] { out.append(barIndex); }},
               {"values", [&] {
                    out.append("{\"lists\":[");
                    for (size_t column = 0; column < traceColumns_.size(); ++column) {
                        if (column > 0)
                            out.append(',');
                        if (traceSeries_[column])
                            out.append(fixed.series[column]);
                        else
                            traceColumns_[column].appendJson(out);
                    }
                    out.append("]}");
                }}});
        out.append('}');
    }

    static void table(QByteArray &out, qint64 rows,
                      std::initializer_list<std::pair<const char *, std::function<void()>>> columns)
    {
        out.append("{\"form\":\"columns\",\"rows\":");
        out.append(QByteArray::number(rows));
        out.append(",\"columns\":{");
        bool first = true;
        for (const auto &[key, write] : columns) {
            if (!first)
                out.append(',');
            first = false;
            appendKey(out, key);
            write();
        }
        out.append("}}");
    }

private:
    const bool full_;
    const StrategyModel &model_;
    const FrozenBars &bars_;
    const BacktestSettings &settings_;
    IndicatorNodes indicators_;
    StrategyEvaluator evaluator_;
    // The products the actions trade, the decisions' own first.
    TradedInstrument main_; // its ledger on the run's cash
    std::vector<std::unique_ptr<TradedInstrument>> others_;
    const bool several_; // the actions trade other products too
    std::vector<TradedInstrument *> instruments_; // main_, then others_
    std::vector<int> instrumentOfNode_;
    mpz_class accountCash_; // the one cash of several products
    mutable mpz_class holdingsPart_, feesSum_, realizedSum_;
    qsizetype bar_ = 0;      // the decision bar
    qsizetype fillStep_ = 0; // the decision bar whose close first sees a fill now
    DrawdownWatch drawdown_{settings_.initialCash};
    mpz_class lastEquity_;
    qint64 barsRun_ = 0;
    qint64 wins_ = 0;
    qint64 closes_ = 0;
    SharedCash *const shared_;
    const std::vector<qint64> *const steps_;
    RunRows ownRows_;
    RunRows &rows_;
    JsonArray frames_;
    JsonArray columns_;
    std::vector<std::pair<int, int>> traced_;
    std::vector<bool> traceBool_;
    // The precomputed series of a traced output, or null.
    std::vector<const Series *> traceSeries_;
    std::vector<ReportColumn> traceColumns_;
    Series equity_; // a full report's equity at each bar run, from row 0
    SeriesHandOver equityHandOver_{equity_};
    ReportColumn feesColumn_;
    qint64 firstRecorded_ = 1;
    bool accountChanged_ = false;
    // Reused at every bar, so that the bar loop allocates nothing.
    mpz_class open_, high_, low_, equityNow_, price_;
};


} // namespace

} // namespace tavrin::backtest_detail
