#pragma once

#include "app/quant/presentation/live/quant_monitor_order.h"

#include <QStringList>

namespace tavrin {

// The six column titles of the run monitor's order table (source texts).
QStringList quantMonitorOrderColumns();

// One order as the table's cells: local time of day, contract, "多"/"空",
// price, quantity and state, "—" for what is missing. Direction and state
// are source texts.
QStringList quantMonitorOrderRow(const QuantMonitorOrder &order);

} // namespace tavrin
