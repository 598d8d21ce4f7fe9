#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

class QuantCashDraft;

// The exit-protected operation: gives back part or all of a protection
// group's quantity as a market sell at the next bar's open. A partial
// exit shrinks the group and its legs; a full one closes the group
// ("EXPLICIT_EXIT").
class QuantCashProtectedExit {
public:
    explicit QuantCashProtectedExit(QuantCashDraft &draft) : draft_(draft) {}

    // {order_id, group_id, remaining_quantity}; QuantBookFailure
    // "UNSUPPORTED_CAPABILITY" outside the protection model, else
    // "PROTECTION_INVALID" or the refusal of the exit's submission.
    JsonObject exitProtected(const JsonValue &groupId, const JsonValue &quantity);

private:
    QuantCashDraft &draft_;
};

} // namespace tavrin
