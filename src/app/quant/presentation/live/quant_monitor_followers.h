#pragma once

#include "app/quant/presentation/live/quant_monitor_equity.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"

namespace tavrin {

class QuantMonitorAccounts;
class QuantMonitorPositions;
class QuantMonitorProducts;

// What the run log and the equity curve read of the monitors, after each
// of their changes. The monitors must outlive the readers.
QuantMonitorLogs::Followed<QuantMonitorLogsAccount> quantMonitorLogsAccount(const QuantMonitorAccounts &accounts);
QuantMonitorLogs::Followed<QuantMonitorLogsPositions> quantMonitorLogsPositions(const QuantMonitorPositions &positions);
QuantMonitorLogs::Followed<QuantMonitorLogsProduct> quantMonitorLogsProduct(const QuantMonitorProducts &products);
QuantMonitorEquity::Options quantMonitorEquityOptions(const QuantMonitorAccounts &accounts);

} // namespace tavrin
