#pragma once

#include "app/quant/backtest/cash/audit/quant_cash_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/quant/backtest/cash/book/quant_cash_state_image.h"
#include "app/quant/contracts/schema_validator.h"

#include <memory>
#include <utility>

// What the book's typed stages (quant_cash_book.cpp) and its JSON entry
// (quant_cash_book_json_entry.cpp) share: the lineage of a book and the
// one way an operation is staged.

namespace tavrin {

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
    QuantCashStateHead next = std::move(draft).committed(head, *head.count(QuantCashStateFields::revision) + 1);
    staged.state_ = std::make_shared<const QuantCashStateImage>(*state_, std::move(next));
    staged.check();
    // The record is made in its place in the stage, from handles taken
    // before the book moves there.
    std::shared_ptr<const QuantCashStateImage> state = staged.state_;
    std::shared_ptr<QuantCashViewMemo> views(staged.lineage_, &staged.lineage_->memo.views);
    return {std::move(staged), QuantCashStageRecord(std::move(operation), std::move(result), std::move(steps),
                                                    std::move(state), std::move(views))};
}

} // namespace tavrin
