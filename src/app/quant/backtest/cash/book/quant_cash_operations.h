#pragma once

#include "app/quant/backtest/cash/book/quant_cash_stage_record.h"
#include "app/utils/json/json_value.h"

#include <memory>

namespace tavrin {

class QuantCashDraft;
class QuantCashWrittenBar;

// The entry of every cash-book operation: {action, ...} with exactly the
// keys of its action ("bar": bar; "submit": order; "cancel": order_id;
// "finish": reason; "exit_protected": group_id, quantity), dispatched to
// the operation. A closed book takes only "finish".
class QuantCashOperations {
public:
    // Applies the operation to the draft, appends the fill steps of a bar,
    // and returns the operation's result.
    static QuantCashResult apply(QuantCashDraft &draft, const JsonObject &operation, JsonArray &steps);
    // The same of the operation {action: "bar", bar: <its map>} of a typed
    // bar that passed its contract by its fields.
    static QuantCashResult applyBar(QuantCashDraft &draft, const std::shared_ptr<const QuantCashWrittenBar> &bar,
                                    JsonArray &steps);
};

} // namespace tavrin
