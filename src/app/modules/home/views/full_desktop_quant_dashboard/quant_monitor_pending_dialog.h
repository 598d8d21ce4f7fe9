#pragma once

#include <QCoroTask>

class QWidget;

namespace tavrin {

class QuantRunMonitor;

// "核对待确认订单": the unsettled intent and the account's positions in its
// product; confirming settles it through the run monitor, which logs the
// outcome.
QCoro::Task<void> showQuantMonitorPendingDialog(QWidget *context, QuantRunMonitor &monitor);

} // namespace tavrin
