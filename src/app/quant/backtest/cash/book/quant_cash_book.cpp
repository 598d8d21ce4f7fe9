#include "app/quant/backtest/cash/book/quant_cash_book.h"

#include "app/quant/backtest/cash/audit/quant_cash_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_operations.h"
#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/book/quant_cash_state_image.h"
#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/persistence/quant_encoding.h"

#include <utility>

namespace tavrin {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;
using F = QuantCashStateFields;

struct QuantCashBook::Lineage {
    explicit Lineage(const QuantSchemaValidator &checks) : validator(checks) {}

    // The validator's document is a value: the caller's later changes to
    // its own copy of the document copy first and never reach this one.
    const QuantSchemaValidator validator;
    // It keeps values that passed their checks, and a check is a pure
    // function of the value, so what one book proved holds for all.
    QuantCashAuditMemo memo;
    // What it keeps of the history's canonical text serves them all.
    QuantCashStateDigest digest;
};

QuantCashBook::QuantCashBook(const JsonObject &state, std::shared_ptr<Lineage> lineage)
    : state_(std::make_shared<const QuantCashStateImage>(state)), lineage_(std::move(lineage))
{
}

std::shared_ptr<QuantCashBook::Lineage> QuantCashBook::startLineage(const QuantSchemaValidator &validator)
{
    return std::make_shared<Lineage>(validator);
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

void QuantCashBook::check()
{
    if (history_ && QuantCashAudit::checkBarMove(state_->head(), *history_, lineage_->validator, lineage_->memo))
        return;
    // A typed last bar passed its contract by its fields: its map, written
    // for the audit, is one that passed.
    if (const std::shared_ptr<const QuantCashWrittenBar> &typed = state_->head().typedLastBar())
        lineage_->memo.bar = typed->json().asObject();
    const std::shared_ptr<const QuantCashHistoryAudit> last = history_;
    history_ = QuantCashAudit::check(state_->json(), lineage_->validator, history_, lineage_->memo);
    // The state is the new history's audited one: its head takes the
    // history's block of members, so that the bars after it find them the
    // audited ones by identity.
    if (history_ != last)
        state_ = std::make_shared<const QuantCashStateImage>(history_->auditedState, history_->auditedHead);
}

template <typename Operation, typename Apply>
QuantCashStage QuantCashBook::staged(Operation operation, Apply &&apply) const
{
    // The staged copy shares every value with this book; a value changes
    // only through a copy of it, so the frozen history stays shared.
    QuantCashBook staged = *this;
    const QuantCashStateHead &head = state_->head();
    QuantCashDraft draft(head, *history_, lineage_->validator);
    JsonArray steps;
    QuantCashResult result = apply(draft, steps, std::as_const(operation));
    if (!draft.validatedBar().isEmpty())
        lineage_->memo.bar = draft.validatedBar();
    QuantCashStateHead next = std::move(draft).committed(head, *head.count(F::revision) + 1);
    staged.state_ = std::make_shared<const QuantCashStateImage>(*state_, std::move(next));
    staged.check();
    // The record is made in its place in the stage, from handles taken
    // before the book moves there.
    std::shared_ptr<const QuantCashStateImage> state = staged.state_;
    std::shared_ptr<QuantCashViewMemo> views(staged.lineage_, &staged.lineage_->memo.views);
    return {std::move(staged), QuantCashStageRecord(std::move(operation), std::move(result), std::move(steps),
                                                    std::move(state), std::move(views))};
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

QuantCashStage QuantCashBook::stage(const QuantCashBar &bar) const
{
    // Any other bar is the map's to check: the contract's own check gives
    // its refusal and message.
    if (!takesByFields(bar))
        return stagedMap(JsonObject{{K::action, W::barAction}, {K::bar, bar.toJson()}});
    return stagedByFields(bar);
}

QuantCashStage QuantCashBook::stagedMap(const JsonObject &operation) const
{
    return staged(operation, [](QuantCashDraft &draft, JsonArray &steps, const JsonObject &operation) {
        return QuantCashOperations::apply(draft, operation, steps);
    });
}

bool QuantCashBook::takesByFields(const QuantCashBar &bar) const
{
    const QuantCashConfig &rules = *history_->rules;
    return lineage_->validator.checksBarsByFields() && quantCashSameText(bar.instrumentId, rules.instrumentId())
           && quantCashSameText(bar.timeframe, rules.timeframe()) && bar.passesContract();
}

QuantCashStage QuantCashBook::stagedByFields(const QuantCashBar &bar, const JsonObject *given) const
{
    // The same ids, held as the configuration's texts: the bar's later
    // checks against them end at their storage.
    const QuantCashConfig &rules = *history_->rules;
    QuantCashBar held{.instrumentId = rules.instrumentId(),
                      .timeframe = rules.timeframe(),
                      .openTime = bar.openTime,
                      .closeTime = bar.closeTime,
                      .open = bar.open,
                      .high = bar.high,
                      .low = bar.low,
                      .close = bar.close,
                      .warmup = bar.warmup};
    auto written = given ? std::make_shared<const QuantCashWrittenBar>(std::move(held), *given)
                         : std::make_shared<const QuantCashWrittenBar>(std::move(held));
    return staged(std::move(written),
                  [](QuantCashDraft &draft, JsonArray &steps, const std::shared_ptr<const QuantCashWrittenBar> &bar) {
                      return QuantCashOperations::applyBar(draft, bar, steps);
                  });
}

const JsonObject &QuantCashBook::state() const
{
    return state_->json();
}

const QuantCashStateHead &QuantCashBook::stateHead() const noexcept
{
    return state_->head();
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

QuantDecimal QuantCashBook::cash() const
{
    return J::d(state_->head().find(F::cash));
}

QuantDecimal QuantCashBook::quantity() const
{
    return J::d(state_->head().find(F::quantity));
}

QuantDecimal QuantCashBook::cost() const
{
    return J::d(state_->head().find(F::cost));
}

QuantDecimal QuantCashBook::reservedCash() const
{
    // The audit proved that only the accepted orders (and active groups)
    // reserve anything.
    return history_->reserved.cash;
}

QuantDecimal QuantCashBook::reservedQuantity() const
{
    return history_->reserved.quantity;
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
    f.instrumentId = history_->rules->instrumentId();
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
