#pragma once

#include <QCoroTask>

class QWidget;

namespace tavrin {

// Awaits a start (or restart) of the run monitor's strategy; one that could
// not even begin (a Python model without the account's quant service, a
// Python project that does not read) opens the "Python 未启动" dialog with
// its text. The executor logs the failures of a run that began itself.
QCoro::Task<void> runQuantMonitorStart(QWidget *context, QCoro::Task<void> start);

} // namespace tavrin
