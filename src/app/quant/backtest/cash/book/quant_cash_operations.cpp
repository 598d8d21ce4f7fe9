/*
 * Checks the shape of an operation, hands it to the part of the book that carries it out, and
 * wraps the outcome as a QuantCashResult. apply() matches the map against kShapes first, which is
 * why the find() results can be dereferenced without a null check, and then refuses a closed
 * draft. Bar and finish answer with a valuation taken after the change, while the other actions
 * answer with what their handler returns. applyBar() needs no shape check, as its bar arrives
 * typed.
 */
#include "app/quant/backtest/cash/book/quant_cash_operations.h"

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_bar_step.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_orders.h"
#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/quant/backtest/cash/protection/quant_cash_protected_exit.h"

#include <initializer_list>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;

enum class Action { None, Bar, Submit, Cancel, Finish, ExitProtected };

struct ActionShape {
    const QString *name;
    Action action;
    // A view of an array, not a container; the array lives as long as kShapes because the table is
    // brace-initialized in place.
    std::initializer_list<const QString *> keys;
};

const ActionShape kShapes[] = {
    {&W::barAction, Action::Bar, {&K::bar}},
    {&W::submitAction, Action::Submit, {&K::order}},
    {&W::cancelAction, Action::Cancel, {&K::orderId}},
    {&W::finishAction, Action::Finish, {&K::reason}},
    {&W::exitProtectedAction, Action::ExitProtected, {&K::groupId, &K::quantity}},
};

// The action whose keys the operation has exactly; None for the empty
// operation. Anything else is refused.
Action actionOf(const JsonObject &operation)
{
    if (operation.isEmpty())
        return Action::None;
    const JsonValue *action = operation.find(K::action);
    if (action && action->isString()) {
        for (const ActionShape &shape : kShapes) {
            if (*shape.name != action->asString())
                continue;
            // The extra one is action itself. With the size fixed, finding each key also rules out
            // unknown members.
            bool exact = operation.size() == qsizetype(shape.keys.size()) + 1;
            for (const QString *key : shape.keys)
                exact = exact && operation.contains(*key);
            if (exact)
                return shape.action;
        }
    }
    QuantBookFailure::raise("INVALID_ARGUMENT", "Cash operation fields");
}

void refuseWhenClosed(const QuantCashDraft &draft, Action action)
{
    // A repeated finish is let through, so QuantCashOrders::finish() is what answers it.
    if (draft.closed() && action != Action::Finish)
        QuantBookFailure::raise("STOPPING", "Cash book has finished");
}

} // namespace

QuantCashResult QuantCashOperations::apply(QuantCashDraft &draft, const JsonObject &operation, JsonArray &steps)
{
    const Action action = actionOf(operation);
    refuseWhenClosed(draft, action);
    switch (action) {
    case Action::Bar:
        QuantCashBarStep(draft, steps).apply(*operation.find(K::bar));
        return QuantCashResult::valuationOf(draft.figures());
    case Action::Submit:
        return QuantCashResult::of(QuantCashOrders(draft).submit(*operation.find(K::order)));
    case Action::Cancel:
        return QuantCashResult::of(QuantCashOrders(draft).cancel(*operation.find(K::orderId)));
    case Action::Finish:
        QuantCashOrders(draft).finish(*operation.find(K::reason));
        return QuantCashResult::valuationOf(draft.figures());
    case Action::ExitProtected:
        return QuantCashResult::of(
            QuantCashProtectedExit(draft).exitProtected(*operation.find(K::groupId), *operation.find(K::quantity)));
    // An empty operation gets this far only on an open draft; on a closed one STOPPING has already
    // been raised.
    case Action::None:
        break;
    }
    QuantBookFailure::raise("INVALID_ARGUMENT", "Unknown cash operation");
}

QuantCashResult QuantCashOperations::applyBar(QuantCashDraft &draft,
                                              const std::shared_ptr<const QuantCashWrittenBar> &bar, JsonArray &steps)
{
    refuseWhenClosed(draft, Action::Bar);
    QuantCashBarStep(draft, steps).apply(bar);
    return QuantCashResult::valuationOf(draft.figures());
}

} // namespace tavrin
