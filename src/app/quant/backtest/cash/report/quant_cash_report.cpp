/*
 * Collects, one committed operation at a time, what a performance summary and a replay need. Each
 * record() call seeds the equity curve if it is the first, then takes new order events, the bar
 * sample and new fills from the state, and ends with a timeline entry and the latest full frame.
 * build() changes nothing: it combines these totals with a final valuation and limits the replay's
 * lists to the frame's event number. Calls must follow commit order, since fills are read from a
 * running position and orders are compared with those of the previous call.
 */
#include "app/quant/backtest/cash/report/quant_cash_report.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

const QString kReportFormat = QStringLiteral("tavrin.quant.cash-report/1");

JsonValue ratioText(const std::optional<QuantDecimal> &ratio)
{
    // A ratio that could not be formed is written as null, which keeps it apart from a true ratio
    // of 0.
    return ratio ? JsonValue(ratio->toString()) : JsonValue();
}

// A field of the order signature: the text, or "null".
QString signaturePart(const JsonObject &order, QStringView key)
{
    // An absent member and a null one give the same part, so going from one to the other does not
    // count as a change of the order.
    const JsonValue *value = order.find(key);
    if (!value || value->isNull())
        return QStringLiteral("null");
    return value->isString() ? value->asString() : QString::fromUtf8(Json::compact(*value));
}

std::optional<JsonObject> lastFillOf(const JsonArray &fills, const JsonValue &orderId)
{
    // Searched from the end, so an order with several fills yields its newest one.
    for (qsizetype i = fills.size() - 1; i >= 0; --i) {
        if (fills.at(i).isObject() && fills.at(i).asObject().value(K::orderId) == orderId)
            return fills.at(i).asObject();
    }
    return std::nullopt;
}

} // namespace

QuantDecimal QuantCashReport::d(const JsonValue &value)
{
    return J::d(value);
}

void QuantCashReport::record(const JsonObject &state, const JsonObject &valuation, const JsonObject &operation,
                             qint64 eventSeq, const JsonValue &batchId)
{
    // The first call seeds the curve with the configured initial cash, before anything of this
    // operation is counted. It has to come before recordBar(), which measures drawdown against the
    // peak set here.
    if (!started_) {
        started_ = true;
        initialEquity_ = d(J::object(state, K::config).value(K::initialCash));
        peakEquity_ = initialEquity_;
        // With no initial equity above zero the ratio stays unset, and is reported as null until a
        // bar brings a peak above zero.
        if (initialEquity_ > QuantDecimal::zero)
            maxDrawdownRatio_ = QuantDecimal::zero;
        JsonObject point;
        point.append(QStringLiteral("event_seq"), eventSeq);
        point.append(K::barIndex, 0);
        point.append(QStringLiteral("time"), JsonValue());
        point.append(K::equity, initialEquity_.toString());
        point.append(K::cash, initialEquity_.toString());
        point.append(K::quantity, QStringLiteral("0"));
        point.append(QStringLiteral("drawdown_amount"), QStringLiteral("0"));
        point.append(QStringLiteral("drawdown_ratio"), ratioText(maxDrawdownRatio_));
        equityCurve_.append(point);
    }
    recordOrders(state, eventSeq);
    const JsonValue *bar = operation.find(K::bar);
    // Other actions add no bar and no equity point, but their orders, fills and timeline entry are
    // still recorded.
    if (J::text(operation, K::action) == W::barAction && bar && bar->isObject())
        recordBar(state, valuation, bar->asObject(), eventSeq);
    recordFills(state);

    const JsonValue lastBar = state.value(K::lastBar);
    JsonObject entry;
    // The size before the append, so indexes start at 0 and match the position in the timeline.
    entry.append(QStringLiteral("index"), qint64(timeline_.size()));
    entry.append(QStringLiteral("event_seq"), eventSeq);
    entry.append(QStringLiteral("batch_id"), batchId);
    entry.append(K::action, operation.value(K::action));
    entry.append(K::barIndex, state.value(K::barIndex));
    entry.append(QStringLiteral("time"), lastBar.isObject() ? lastBar.asObject().value(K::closeTime) : JsonValue());
    timeline_.append(entry);
    // Copied after the entry went into the timeline, so the state and valuation are held once, for
    // the latest operation, and not for every timeline entry.
    JsonObject frame = entry;
    frame.append(K::state, state);
    frame.append(QStringLiteral("valuation"), valuation);
    frame_ = frame;
}

void QuantCashReport::recordOrders(const JsonObject &state, qint64 eventSeq)
{
    static const QString *const eventKeys[] = {&K::orderId,  &K::clientOrderId, &K::side,
                                               &K::kind,     &K::quantity,      &K::limitPrice,
                                               &K::status,   &K::reason,        &K::filledQuantity};
    const JsonArray fills = J::array(state, K::fills);
    const JsonValue lastBar = state.value(K::lastBar);
    const JsonArray orders = J::array(state, K::orders);
    for (qsizetype index = 0; index < orders.size(); ++index) {
        const JsonObject &order = orders.at(index).asObject();
        // An order that shares its storage with the one recorded at its
        // place last time has the same texts, so its signature is the one
        // recorded then (a committed state numbers its orders by place):
        // only new and changed orders are looked at, not the whole history
        // on every bar.
        if (index < recordedOrders_.size() && recordedOrders_.at(index).isObject() && !order.isEmpty() &&
            order.isSharedWith(recordedOrders_.at(index).asObject()))
            continue;
        // Only these three members decide whether an order gets a new event. A filled order with
        // quantity 5 and no reason gives "filled:5:null"; a change to any other member alone is
        // not reported.
        const QString signature = signaturePart(order, K::status) + QLatin1Char(':')
                                  + signaturePart(order, K::filledQuantity) + QLatin1Char(':')
                                  + signaturePart(order, K::reason);
        const QString orderId = signaturePart(order, K::orderId);
        // Catches orders whose storage is new but whose signature is not, which the sharing test
        // above lets through.
        const auto known = orderSignatures_.constFind(orderId);
        if (known != orderSignatures_.cend() && *known == signature)
            continue;
        orderSignatures_.insert(orderId, signature);

        const bool filled = J::text(order, K::status) == W::filled;
        const std::optional<JsonObject> lastFill = lastFillOf(fills, order.value(K::orderId));
        JsonValue time;
        if (lastBar.isObject()) {
            const JsonObject &bar = lastBar.asObject();
            // An event carries the bar's close time unless the order is filled and its last fill
            // has a phase other than "close"; then it carries the open time. A rejected or
            // cancelled order is thus dated at the close.
            const bool atClose = !(filled && lastFill) || J::text(*lastFill, K::phase) == u"close";
            time = bar.value(atClose ? K::closeTime : K::openTime);
        }
        JsonObject event;
        event.append(QStringLiteral("event_seq"), eventSeq);
        event.append(K::barIndex, state.value(K::barIndex));
        event.append(QStringLiteral("time"), time);
        for (const QString *key : eventKeys) {
            // Members the order lacks are left out instead of being written as null, so events can
            // differ in their members.
            if (J::present(order, *key))
                event.append(*key, order.value(*key));
        }
        if (filled && lastFill) {
            // Price and fee come from the newest fill alone and are not summed over the order's
            // fills.
            event.append(K::price, lastFill->value(K::price));
            event.append(K::fee, lastFill->value(K::fee));
        }
        orderEvents_.append(event);
    }
    // Replaced only after the loop, which needs the previous call's orders for its sharing test.
    recordedOrders_ = orders;
}

void QuantCashReport::recordBar(const JsonObject &state, const JsonObject &valuation, const JsonObject &bar,
                                qint64 eventSeq)
{
    JsonObject sample;
    sample.append(QStringLiteral("event_seq"), eventSeq);
    sample.append(K::barIndex, state.value(K::barIndex));
    sample.append(K::bar, bar);
    // Stored before the warm-up test, so the replay shows warm-up bars although they have no
    // equity point.
    bars_.append(sample);
    const JsonValue *warmup = bar.find(K::isWarmup);
    // Only a flag that is explicitly false lets the bar count: a missing or non-boolean flag is
    // treated like warm-up, and leaves peak, drawdown and curve untouched.
    if (!warmup || !warmup->isBool() || warmup->asBool())
        return;

    const QuantDecimal equity = d(valuation.value(K::equity));
    // The peak is raised before the drawdown is taken, so the drawdown is never negative. Equities
    // of 100, 120 and 90 give a peak of 120, a drawdown of 30 and a ratio of 0.25 on the last bar.
    if (equity > peakEquity_)
        peakEquity_ = equity;
    const QuantDecimal drawdown = peakEquity_ - equity;
    std::optional<QuantDecimal> ratio;
    if (peakEquity_ > QuantDecimal::zero)
        ratio = drawdown / peakEquity_;
    if (drawdown > maxDrawdownAmount_)
        maxDrawdownAmount_ = drawdown;
    // Tracked apart from the amount, as the two maxima may come from different bars: a fall from
    // 100 to 50 has the larger ratio (0.5), a later one from 1000 to 800 the larger amount (200).
    if (ratio && (!maxDrawdownRatio_ || *maxDrawdownRatio_ < *ratio))
        maxDrawdownRatio_ = ratio;

    JsonObject point;
    point.append(QStringLiteral("event_seq"), eventSeq);
    point.append(K::barIndex, state.value(K::barIndex));
    point.append(QStringLiteral("time"), bar.value(K::closeTime));
    point.append(K::equity, equity.toString());
    point.append(K::cash, state.value(K::cash));
    point.append(K::quantity, state.value(K::quantity));
    point.append(QStringLiteral("drawdown_amount"), drawdown.toString());
    point.append(QStringLiteral("drawdown_ratio"), ratioText(ratio));
    equityCurve_.append(point);
}

void QuantCashReport::recordFills(const JsonObject &state)
{
    const JsonArray fills = J::array(state, K::fills);
    // The fill list may only grow. A shorter one would mean that fills already counted in the
    // totals are gone, so recording stops with an error.
    if (fills.size() < fillsSeen_)
        throw StateError(QStringLiteral("Report lost committed fills"));
    // Starts at the first fill not yet counted, so fees and trades of earlier calls are not added
    // twice.
    for (qsizetype i = fillsSeen_; i < fills.size(); ++i) {
        const JsonObject &fill = fills.at(i).asObject();
        const QuantDecimal fee = d(fill.value(K::fee));
        // A buy adds only its fee, since profit is realized by selling. Any other side is counted
        // as a sell.
        if (J::text(fill, K::side) == W::buy) {
            buyFees_ = buyFees_ + fee;
            continue;
        }
        sellFees_ = sellFees_ + fee;
        // A cash flow of 105 against an allocated cost of 100 gives a profit of 5 and a winning
        // fill. The fee is not subtracted here; it only goes into the fee total.
        const QuantDecimal profit = d(fill.value(K::cashFlow)) - d(fill.value(K::allocatedCost));
        if (profit > QuantDecimal::zero)
            ++winning_;
        else if (profit < QuantDecimal::zero)
            ++losing_;
        else
            ++flat_;
        // A copy of the fill with the profit added, so the committed state is not changed.
        JsonObject trade = fill;
        trade.insert(QStringLiteral("pnl"), profit.toString());
        closedTrades_.append(trade);
    }
    fillsSeen_ = fills.size();
}

// Keeps the entries numbered up to and including the frame's event: for a frame at 7, entries 5
// and 7 stay and 9 goes. A number that does not read as an integer counts as 0. Needs a recorded
// frame, which build() checks first.
JsonArray QuantCashReport::upToFrame(const JsonArray &entries) const
{
    const qint64 last = frame_->value(QStringLiteral("event_seq")).asNumber().toInt64().value_or(0);
    JsonArray kept;
    for (const JsonValue &entry : entries) {
        if (entry.asObject().value(QStringLiteral("event_seq")).asNumber().toInt64().value_or(0) <= last)
            kept.append(entry);
    }
    return kept;
}

JsonObject QuantCashReport::build(const JsonObject &finalValuation) const
{
    // Without a single record() call there is no frame and no seed point, and both are relied on
    // below.
    if (!frame_)
        throw ArgumentError(QStringLiteral("Replay frame outside committed record"));
    const QuantDecimal finalEquity = d(finalValuation.value(K::equity));
    const QuantDecimal totalPnl = finalEquity - initialEquity_;
    // Each sell fill adds exactly one closed trade, so the list's size is also the number of sell
    // fills.
    const qint64 sellFills = closedTrades_.size();

    JsonObject performance;
    performance.append(K::format, kReportFormat);
    performance.append(QStringLiteral("sampling"), QStringLiteral("initial-and-closed-nonwarmup-bars"));
    performance.append(QStringLiteral("ratio_unit"), QStringLiteral("fraction"));
    performance.append(QStringLiteral("closed_trade_unit"), QStringLiteral("each-sell-fill"));
    performance.append(QStringLiteral("initial_equity"), initialEquity_.toString());
    performance.append(QStringLiteral("final_equity"), finalEquity.toString());
    performance.append(QStringLiteral("total_pnl"), totalPnl.toString());
    // Null for an initial equity of zero or less, which also avoids dividing by zero. Going from
    // 1000 to 1100 gives 100 / 1000 = 0.1.
    performance.append(QStringLiteral("total_return_ratio"),
                       initialEquity_ > QuantDecimal::zero ? JsonValue((totalPnl / initialEquity_).toString())
                                                           : JsonValue());
    performance.append(QStringLiteral("max_drawdown_amount"), maxDrawdownAmount_.toString());
    performance.append(QStringLiteral("max_drawdown_ratio"), ratioText(maxDrawdownRatio_));
    performance.append(K::realizedPnl, J::object(finalValuation, K::account).value(K::realizedPnl));
    performance.append(K::unrealizedPnl, finalValuation.value(K::unrealizedPnl));
    performance.append(QStringLiteral("buy_fees"), buyFees_.toString());
    performance.append(QStringLiteral("sell_fees"), sellFees_.toString());
    performance.append(QStringLiteral("total_fees"), (buyFees_ + sellFees_).toString());
    performance.append(QStringLiteral("sell_fill_count"), sellFills);
    performance.append(QStringLiteral("winning_sell_fills"), winning_);
    performance.append(QStringLiteral("losing_sell_fills"), losing_);
    performance.append(QStringLiteral("flat_sell_fills"), flat_);
    // Flat fills count in the divisor, so 3 winning, 0 losing and 1 flat fill give 0.75. Without
    // sell fills the ratio is null.
    performance.append(QStringLiteral("win_ratio"),
                       sellFills > 0 ? JsonValue((QuantDecimal::parse(QString::number(winning_))
                                                  / QuantDecimal::parse(QString::number(sellFills)))
                                                     .toString())
                                     : JsonValue());
    // Leaves out the seed point, which belongs to no bar.
    performance.append(QStringLiteral("close_sample_count"), qint64(equityCurve_.size() - 1));
    performance.append(QStringLiteral("equity_curve"), equityCurve_);
    performance.append(QStringLiteral("closed_trades"), closedTrades_);

    JsonObject replay;
    replay.append(K::format, kReportFormat);
    replay.append(QStringLiteral("read_only"), true);
    replay.append(QStringLiteral("frame_count"), qint64(timeline_.size()));
    replay.append(QStringLiteral("timeline"), timeline_);
    replay.append(QStringLiteral("frame"), *frame_);
    replay.append(QStringLiteral("order_events"), upToFrame(orderEvents_));
    replay.append(QStringLiteral("bars"), upToFrame(bars_));
    // The performance part holds the whole curve, while the replay gets only the points its frame
    // can know of.
    replay.append(QStringLiteral("equity_curve"), upToFrame(equityCurve_));

    JsonObject report;
    report.append(QStringLiteral("performance"), performance);
    report.append(QStringLiteral("replay"), replay);
    return report;
}

} // namespace tavrin
