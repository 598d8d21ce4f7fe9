#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Handles an inbound ORDER frame (action 4), the life of the user's orders
// and the floating profits:
//   0   created        -> OrderCreateSuccessEventNew, OrderRefreshEvent
//   1   create failed  -> OrderCreateTimeoutEvent with the server's reason
//   2   closed         -> OrderCloseSuccessEvent
//   3   forced close   -> OrderFocusCloseSuccessEvent
//   4   order float    -> ProfitFloatEvent
//   6   wallet float   -> WalletProfitFloatEvent
//   9   reduced        -> OrderReducedSuccessEvent
//   13  commission     -> OrderCommissionEvent
// Types 0, 2, 3 and 9 also fire WsWalletUpdateEvent one second later, once
// per frame, whatever happens meanwhile. Other types are ignored; a frame
// addressed to another user is dropped. A frame that cannot be read is
// reported and the failure thrown to the caller, which drops the frame.
void orderHandle(const JsonObject &frame);

} // namespace tavrin
