#pragma once

#include "app/quant/presentation/replay/quant_replay_log_list.h"
#include "app/utils/json/json_value.h"


namespace tavrin {

// The log of a verified cash run record: the start, every bar, every order
// event with the position change of each fill, and the finish, in event
// order (entries of one sequence in the order they were made).
// FormatException for a record whose replay part lacks a structure the log
// needs; never a partial log. The bar entries are checked here and formed
// when read.
QuantReplayLogList quantReplayLogs(const JsonObject &record);

} // namespace tavrin
