#pragma once

#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/utils/json/json_value.h"

#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace tavrin {

class QuantCashStateImage;
class QuantCashWrittenBar;

// What an operation hands back: a value as it is, or the valuation of the
// book's figures after it (written when first read: a backtest reads few).
class QuantCashResult {
public:
    static QuantCashResult of(JsonValue value);
    static QuantCashResult valuationOf(QuantCashFigures figures);

    // views: the maps last made, handed out again while the figures are
    // theirs (or nullptr).
    JsonValue json(QuantCashViewMemo *views) const;

private:
    JsonValue value_;
    std::optional<QuantCashFigures> valuation_;
};

// The record {operation, result, steps, state} of a staged operation, as
// the caller journals it. Its parts are kept as they came; the map is
// written at the first read and kept (read a record from one thread at a
// time, as any value being filled in).
class QuantCashStageRecord {
public:
    // views: the book's view maps, which the result's valuation shares.
    QuantCashStageRecord(JsonObject operation, QuantCashResult &&result, JsonArray steps,
                         std::shared_ptr<const QuantCashStateImage> state, std::shared_ptr<QuantCashViewMemo> views);
    // The record of the operation {action: "bar", bar: <bar's map>}.
    QuantCashStageRecord(std::shared_ptr<const QuantCashWrittenBar> bar, QuantCashResult &&result, JsonArray steps,
                         std::shared_ptr<const QuantCashStateImage> state, std::shared_ptr<QuantCashViewMemo> views);

    const JsonObject &json() const;
    // Read as the map it stands for, where a map or a value is taken.
    operator const JsonObject &() const { return json(); }
    operator JsonValue() const { return json(); }
    JsonValue value(QStringView key) const { return json().value(key); }
    QStringList keys() const { return json().keys(); }

private:
    JsonObject operation_;
    std::shared_ptr<const QuantCashWrittenBar> bar_; // of a bar operation not yet written
    QuantCashResult result_;
    JsonArray steps_;
    std::shared_ptr<const QuantCashStateImage> state_;
    std::shared_ptr<QuantCashViewMemo> views_;
    mutable std::optional<JsonObject> json_;
};

} // namespace tavrin
