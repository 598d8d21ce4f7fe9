#include "app/quant/backtest/cash/book/quant_cash_book.h"

#include "app/quant/backtest/cash/audit/quant_cash_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_operations.h"
#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"
#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/persistence/quant_encoding.h"

namespace tavrin {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

QuantCashBook::QuantCashBook(JsonObject state, std::shared_ptr<const QuantSchemaValidator> validator)
    : state_(std::move(state)), validator_(std::move(validator)), digest_(std::make_shared<QuantCashStateDigest>())
{
}

std::shared_ptr<const QuantSchemaValidator> QuantCashBook::sealValidator(const QuantSchemaValidator &validator)
{
    // The validator's document is a value: the caller's later changes to
    // its own copy of the document copy first and never reach this one.
    return std::make_shared<const QuantSchemaValidator>(validator);
}

QuantCashBook QuantCashBook::create(const JsonObject &config, const QuantSchemaValidator &validator)
{
    std::shared_ptr<const QuantSchemaValidator> sealed = sealValidator(validator);
    const JsonObject checked = QuantCashConfig::checkedConfig(config, *sealed);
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
    QuantCashBook book(std::move(state), std::move(sealed));
    book.check();
    return book;
}

QuantCashBook QuantCashBook::restore(const JsonObject &state, const QuantSchemaValidator &validator)
{
    std::shared_ptr<const QuantSchemaValidator> sealed = sealValidator(validator);
    QuantCashConfig::checkedConfig(state.value(K::config), *sealed);
    QuantCashBook book(state, std::move(sealed));
    book.check();
    return book;
}

void QuantCashBook::check()
{
    history_ = QuantCashAudit::check(state_, *validator_, history_, memo_);
}

QuantCashStage QuantCashBook::stage(const JsonObject &operation) const
{
    // The staged copy shares every value with this book; a value changes
    // only through a copy of it, so the frozen history stays shared.
    QuantCashBook staged = *this;
    QuantCashDraft draft(state_, *history_, *validator_, staged.memo_.views);
    JsonArray steps;
    const JsonValue result = QuantCashOperations::apply(draft, operation, steps);
    staged.state_ = draft.commit(std::move(staged.state_));
    staged.state_.insert(K::revision, *J::integer(state_, K::revision) + 1);
    if (!draft.validatedBar().isEmpty())
        staged.memo_.bar = draft.validatedBar();
    staged.check();

    JsonObject record;
    record.reserve(4);
    record.append(K::operation, operation);
    record.append(K::result, result);
    record.append(K::steps, steps);
    record.append(K::state, staged.state_);
    return {std::move(staged), std::move(record)};
}

JsonObject QuantCashBook::snapshot() const
{
    return quantJsonClone(state_).asObject();
}

QString QuantCashBook::stateDigest() const
{
    return digest_->digest(state_);
}

QuantDecimal QuantCashBook::d(const JsonValue &value)
{
    return J::d(value);
}

QuantDecimal QuantCashBook::cash() const
{
    return J::d(state_, K::cash);
}

QuantDecimal QuantCashBook::quantity() const
{
    return J::d(state_, K::quantity);
}

QuantDecimal QuantCashBook::cost() const
{
    return J::d(state_, K::cost);
}

QuantDecimal QuantCashBook::reservedCash() const
{
    // The audit proved that only the accepted orders reserve anything.
    const JsonArray orders = J::array(state_, K::orders);
    QuantDecimal sum;
    for (const qsizetype index : history_->acceptedOrders)
        sum = sum + J::d(orders.at(index).asObject(), K::reservedCash);
    return sum;
}

QuantDecimal QuantCashBook::reservedQuantity() const
{
    const JsonArray orders = J::array(state_, K::orders);
    QuantDecimal sum;
    for (const qsizetype index : history_->acceptedOrders)
        sum = sum + J::d(orders.at(index).asObject(), K::reservedQuantity);
    const JsonArray groups = J::array(state_, K::groups);
    for (const qsizetype index : history_->activeGroups)
        sum = sum + J::d(groups.at(index).asObject(), K::quantity);
    return sum;
}

QuantCashFigures QuantCashBook::figures() const
{
    QuantCashFigures f;
    f.cash = cash();
    f.quantity = quantity();
    f.cost = cost();
    f.reservedCash = reservedCash();
    f.reservedQuantity = reservedQuantity();
    f.realizedPnl = state_.value(K::realizedPnl);
    f.instrumentId = history_->rules->instrumentId();
    const JsonValue lastBar = state_.value(K::lastBar);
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
    return QuantCashViews::valuation(figures());
}

} // namespace tavrin
