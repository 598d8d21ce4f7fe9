#pragma once

#include "app/quant/presentation/live/quant_live_engine_calls.h"
#include "app/quant/presentation/live/quant_live_run.h"


#include <memory>

namespace tavrin {
class StrategyComposition;
}

namespace tavrin::test {

// The live run the tests and the crash test child trade: the demo
// account's usdt wallet "W100001", EURUSD (forex, market 0), project "P1".
namespace LiveRunScene {

// The model: one entry "entry1" (market, GTC, open, 1 % stop-loss and 2 %
// take-profit) and one exit "exit1".
JsonObject model(const JsonObject &context);
// Linear margin at this leverage, entering with this percent of equity.
JsonObject linearMargin(const QString &leverage = QStringLiteral("100"),
                        const QString &entryPercent = QStringLiteral("1"));
QuantLiveRecovery::Run recoveryRun(const JsonObject &model);
// A running run of generation 1 over the monitors, with its recovery.
std::shared_ptr<QuantLiveRun> run(QuantLivePositionsMonitor &positions, QuantLiveProductSelection &product,
                                  QuantMonitorLogs &logs, const JsonObject &model);
void useModel(QuantLiveRun &run, const JsonObject &model);

// The entry's settings with these changes, as the engine would send them.
QuantLiveIntent entry(const JsonObject &changes = {}, JsonObject inputs = {});
QuantLiveIntent exit(const JsonObject &changes = {}, const QString &node = QStringLiteral("exit1"));

// The example composition (its EMAs and crossings kept) with its entry and
// its exit each wired to a comparison of the close with zero, at every
// close they are decided at: "greater" fires always, "less" never.
void decideByClose(StrategyComposition &composition, const QString &entryOperator, const QString &exitOperator);

// The example composition trading EURUSD on 1m bars with linear margin
// (leverage 100, 1 % of equity) and a quotes source of the product: its
// entry (stop 1 %, target 2 % from the fill) fires at every step whose
// newest ask is above `entryAbove`, its exit at every step whose newest
// ask is below `exitBelow`, so the quotes a test sends decide the trades.
void decideByQuote(StrategyComposition &composition, const QString &entryAbove, const QString &exitBelow);
// The example entry's stop 1 % and target 2 % from its fill.
void protectEntry(StrategyComposition &composition);

} // namespace LiveRunScene

} // namespace tavrin::test
