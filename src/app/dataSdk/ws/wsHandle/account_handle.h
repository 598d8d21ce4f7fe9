#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Handles an inbound ACCOUNT frame (action 5):
//   0  account-opening status change -> OpenAccountStatusNewEvent
//   1  signed in on another device   -> sign-out (see below)
//   2  wallet changed                -> WsWalletUpdateEvent, then ChangeRecordEvent
//   3  pilot status change           -> PilotStatusEvent
// Other types are ignored. A frame addressed to another user is dropped.
// The sign-out replaces the route stack by "/login" (only while a user is
// signed in), shows "common_reloginOtherDevice" for 3 s and sets the
// global signed-in flag to false, which runs the application's sign-out.
// A frame that cannot be read is reported and the failure thrown to the
// caller, which drops the frame.
void accountHandle(const JsonObject &frame);

} // namespace tavrin
