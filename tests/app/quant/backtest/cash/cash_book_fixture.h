#pragma once

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "support/json_literals.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace tavrin::cashtest {

// Order sides.
inline const QString kBuy = QStringLiteral("buy");
inline const QString kSell = QStringLiteral("sell");

// The shipped contract schema, loaded once.
const QuantSchemaValidator &validator();

using test::json;

// A configuration of the given model ("" for the market model): price step
// 0.01, quantity step 1, money step 0.01, minimum quantity 1, minimum
// notional 0, initial cash 100000, fees 0.001, minimum fee 0, no slippage.
JsonObject config(const QString &model = {});
JsonObject with(JsonObject map, const QString &key, JsonValue value);
JsonObject without(JsonObject map, const QString &key);
JsonObject withInstrument(JsonObject config, const QString &key, JsonValue value);

// Bar number i (from 0) of instrument "BTCUSDT", timeframe "1m": one
// minute from 2024-01-01T00:00:00Z + i minutes.
JsonObject bar(int i, const char *open, const char *high, const char *low, const char *close,
               bool warmup = false);
// A bar at one price.
JsonObject flatBar(int i, const char *price, bool warmup = false);

JsonObject barOp(const JsonObject &bar);

// A bar map of the contract's nine members read as a typed bar: its times
// and prices as they read, its ids and flag as they are; nothing for a map
// of other members or a member that does not read.
std::optional<QuantCashBar> typedBar(const JsonObject &bar);
// Everything a stage gives, as one text: its outcome, then (when it
// passed) the record, the staged book's digest, the delta from book, and
// its account, position and valuation views, in canonical JSON.
std::string stagedText(const QuantCashBook &book, const std::function<QuantCashStage()> &stage);
JsonObject submitOp(const JsonObject &order);
JsonObject cancelOp(const QString &orderId);
JsonObject finishOp(const QString &reason);
JsonObject exitOp(const QString &groupId, const QString &quantity);

JsonObject market(const QString &clientId, const QString &side, const QString &quantity);
JsonObject limit(const QString &clientId, const QString &side, const QString &quantity, const QString &price);
JsonObject protectedBuy(const QString &clientId, const QString &quantity, const QString &stopPercent,
                        const QString &takePercent, const QString &kind = QStringLiteral("market"),
                        const QString &price = {});

// Stages the operation and returns the staged book (the record in *record
// when given).
QuantCashBook apply(const QuantCashBook &book, const JsonObject &operation, JsonObject *record = nullptr);

// "ok", "<code>: <message>" of a QuantBookFailure, "violation: <message>",
// "state: <message>" of a StateError or "format: <message>".
std::string outcome(const std::function<void()> &action);

// Field helpers on the book's state.
JsonObject order(const QuantCashBook &book, int n);
JsonObject fill(const QuantCashBook &book, int index);
JsonObject group(const QuantCashBook &book, int index);
std::string text(const JsonObject &map, const char *key);

// A book advanced operation by operation, with bars numbered in order.
class CashRun {
public:
    explicit CashRun(const JsonObject &c = config()) : book(QuantCashBook::create(c, validator())) {}

    JsonObject bar(const char *open, const char *high, const char *low, const char *close, bool warmup = false)
    {
        return step(barOp(cashtest::bar(next_++, open, high, low, close, warmup)));
    }
    JsonObject flat(const char *price, bool warmup = false) { return bar(price, price, price, price, warmup); }
    JsonObject submit(const JsonObject &order) { return step(submitOp(order)); }
    JsonObject step(const JsonObject &operation)
    {
        JsonObject record;
        book = apply(book, operation, &record);
        return record;
    }
    std::string refusal(const JsonObject &operation) const
    {
        return outcome([&] { book.stage(operation); });
    }
    std::string result(const JsonObject &record, const char *key) const
    {
        return text(record.value(QStringLiteral("result")).asObject(), key);
    }

    QuantCashBook book;

private:
    int next_ = 0;
};

} // namespace tavrin::cashtest
