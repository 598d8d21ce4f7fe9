#include "app/quant/backtest/cash/book/quant_cash_book.h"

#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/quant/backtest/cash/book/quant_cash_book_staging.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_operations.h"
#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"
#include "app/quant/persistence/quant_encoding.h"

#include <utility>

// A book's JSON entry (a configuration, a stored state and an operation as
// maps, read once into typed values where they take them) and its stored
// forms (the state's map, its digest, the account, position and valuation
// maps).

namespace tavrin {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;
using F = QuantCashStateFields;

QuantCashBook::QuantCashBook(const JsonObject &state, std::shared_ptr<Lineage> lineage)
    : state_(std::make_shared<const QuantCashStateImage>(state)), lineage_(std::move(lineage))
{
}

QuantCashBook QuantCashBook::create(const JsonObject &config, const QuantSchemaValidator &validator)
{
    std::shared_ptr<Lineage> lineage = startLineage(validator);
    const JsonObject checked = QuantCashConfig::checkedConfig(config, lineage->validator);
    const QString format = QuantCashConfig::formatOf(checked);
    JsonObject state;
    state.reserve(14);
    state.append(K::format, format);
    state.append(K::config, checked);
    state.append(K::revision, 0);
    state.append(K::cash, J::d(checked, K::initialCash).toString());
    state.append(K::quantity, QStringLiteral("0"));
    state.append(K::cost, QStringLiteral("0"));
    state.append(K::realizedPnl, QStringLiteral("0"));
    if (format == W::protectionFormat)
        state.append(K::groups, JsonArray());
    state.append(K::orders, JsonArray());
    state.append(K::fills, JsonArray());
    state.append(K::barIndex, 0);
    state.append(K::lastBar, JsonValue());
    state.append(K::closed, false);
    state.append(K::finishReason, JsonValue());
    QuantCashBook book(state, std::move(lineage));
    book.check();
    return book;
}

QuantCashBook QuantCashBook::restore(const JsonObject &state, const QuantSchemaValidator &validator)
{
    std::shared_ptr<Lineage> lineage = startLineage(validator);
    QuantCashConfig::checkedConfig(state.value(K::config), lineage->validator);
    QuantCashBook book(state, std::move(lineage));
    book.check();
    return book;
}


QuantCashStage QuantCashBook::stage(const JsonObject &operation) const
{
    // A bar operation whose bar reads as a typed bar is that typed bar's
    // stage, its map kept as given: the same record, state and refusals,
    // without its texts read again.
    if (operation.size() == 2 && quantCashSameText(operation.begin()->key, K::action)) {
        const JsonMember &bar = operation.begin()[1];
        if (operation.begin()->value.isString() && quantCashSameText(operation.begin()->value.asString(), W::barAction)
            && quantCashSameText(bar.key, K::bar) && bar.value.isObject()) {
            if (const std::optional<QuantCashBar> typed = readGivenBar(bar.value.asObject());
                typed && takesByFields(*typed))
                return stagedByFields(*typed, &bar.value.asObject());
        }
    }
    return stagedMap(operation);
}

std::optional<QuantCashBar> QuantCashBook::readGivenBar(const JsonObject &bar) const
{
    // The last bar's close time as its map wrote it: most bars open there.
    // A map given before is what the next one mostly repeats (its keys,
    // its close as the open, its day).
    if (const std::shared_ptr<const QuantCashWrittenBar> &last = state_->head().typedLastBar()) {
        if (const JsonObject *given = last->givenMap())
            return QuantCashBar::ofGivenMap(bar, {*given, last->bar().closeTime, last->bar().close});
        if (const QString *closeTime = last->writtenCloseTime())
            return QuantCashBar::ofGivenMap(bar, {*closeTime, last->bar().closeTime});
    }
    return QuantCashBar::ofGivenMap(bar);
}

QuantCashStage QuantCashBook::stagedMap(const JsonObject &operation) const
{
    return staged(operation, [](QuantCashDraft &draft, JsonArray &steps, const JsonObject &operation) {
        return QuantCashOperations::apply(draft, operation, steps);
    });
}

QuantCashStage QuantCashBook::stagedAsMap(const QuantCashBar &bar) const
{
    return stagedMap(JsonObject{{K::action, W::barAction}, {K::bar, bar.toJson()}});
}

const JsonObject &QuantCashBook::state() const
{
    return state_->json();
}

JsonObject QuantCashBook::snapshot() const
{
    return quantJsonClone(state()).asObject();
}

QString QuantCashBook::stateDigest() const
{
    return lineage_->digest.digest(state());
}

QuantCashStateText QuantCashBook::stateText() const
{
    return lineage_->digest.text(state());
}

QuantDecimal QuantCashBook::d(const JsonValue &value)
{
    return J::d(value);
}

QuantCashFigures QuantCashBook::figures() const
{
    const QuantCashStateHead &head = state_->head();
    QuantCashFigures f;
    f.cash = cash();
    f.quantity = quantity();
    f.cost = cost();
    f.reservedCash = reservedCash();
    f.reservedQuantity = reservedQuantity();
    f.realizedPnl = head.value(F::realizedPnl);
    f.instrumentId = history_->rules->instrumentId;
    if (const std::shared_ptr<const QuantCashWrittenBar> &typed = head.typedLastBar()) {
        f.lastCloseValue = typed->bar().close;
        f.typedLastBar = typed;
        return f;
    }
    const JsonValue &lastBar = head.value(F::lastBar);
    f.lastClose = lastBar.isObject() ? lastBar.asObject().value(K::close) : JsonValue();
    return f;
}

JsonObject QuantCashBook::account() const
{
    return QuantCashViews::account(figures());
}

JsonObject QuantCashBook::position() const
{
    return QuantCashViews::position(figures());
}

JsonObject QuantCashBook::valuation() const
{
    // A run asks each bar's book for its valuation: most bars move neither
    // the balances nor, while flat, the market value, so the maps last
    // made are handed out again.
    return QuantCashViews::valuation(figures(), &lineage_->memo.views);
}

} // namespace tavrin
