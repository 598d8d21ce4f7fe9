#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// The report of one cash backtest ("tavrin.quant.cash-report/1"): its
// performance figures (equity, profit and loss, drawdown, fees, closed
// trades) and a read-only replay record (timeline, order events, bar
// samples, equity curve). The run's committed cash-book states are
// recorded in journal order, the initialising state first; build() is
// called once with the valuation of the final book. Amounts are canonical
// decimal texts; ratios are fractions (0.05 is five per cent), rounded
// only by QuantDecimal's division.
class QuantCashReport {
public:
    QuantCashReport() = default;

    // Takes over one committed state with the book's valuation, the
    // operation that produced it ({"action": "initial"} for the first),
    // its event sequence number and batch id. StateError "Report lost
    // committed fills" when the state has fewer fills than one before.
    void record(const JsonObject &state, const JsonObject &valuation, const JsonObject &operation, qint64 eventSeq,
                const JsonValue &batchId);
    // {performance, replay}; ArgumentError "Replay frame outside committed
    // record" before any record().
    JsonObject build(const JsonObject &finalValuation) const;

    // A JSON text read as a decimal (anything but a text fails).
    static QuantDecimal d(const JsonValue &value);

private:
    void recordOrders(const JsonObject &state, qint64 eventSeq);
    void recordBar(const JsonObject &state, const JsonObject &valuation, const JsonObject &bar, qint64 eventSeq);
    void recordFills(const JsonObject &state);
    JsonArray upToFrame(const JsonArray &entries) const;

    bool started_ = false;
    QuantDecimal initialEquity_;
    QuantDecimal peakEquity_;
    QuantDecimal maxDrawdownAmount_;
    std::optional<QuantDecimal> maxDrawdownRatio_;
    QuantDecimal buyFees_;
    QuantDecimal sellFees_;
    qsizetype fillsSeen_ = 0;
    qint64 winning_ = 0;
    qint64 losing_ = 0;
    qint64 flat_ = 0;
    QHash<QString, QString> orderSignatures_;
    JsonArray recordedOrders_; // the orders of the last recorded state
    JsonArray timeline_;
    JsonArray orderEvents_;
    JsonArray bars_;
    JsonArray equityCurve_;
    JsonArray closedTrades_;
    std::optional<JsonObject> frame_;
};

} // namespace tavrin
