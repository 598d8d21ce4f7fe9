#pragma once

#include "app/quant/presentation/live/quant_live_execution.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace tavrin::test {

// A whole quotes-driven run of the executor, as the run monitor starts it:
// the composition of `LiveRunScene::decideByQuote` (entering above 1.2,
// exiting below 1.0) started on the bundled engine, then fed the EURUSD
// quotes that arrive on standard input, one "quote <ask> <bid>" a line,
// each stamped now. It says "started: running" (or "started: stopped" when
// the start was refused), "owned: <ids>" whenever the positions it owns
// change, and stops on "stop" or the end of its input.
QCoro::Task<void> feedRun(QuantLivePositionsMonitor &positions, QuantLiveProductSelection &product,
                          QuantMonitorLogs &logs, std::function<void(const QString &)> say);

} // namespace tavrin::test
