#pragma once

#include "service_fixture.h"

#include "app/quant/adapters/run/quant_program_runtime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavrin::servicetest {

// One-minute bars of "BTC-USDT" from 2026-01-01T00:00:00Z, each given as
// "open high low close", as the CSV importer reads them, with the import
// settings of a session that holds exactly them.
QByteArray barsCsv(const QStringList &prices);
QString barsSpecification(int barCount);
// count flat bars whose price steps through 100, 101, ... 199.
QStringList flatPrices(int count);

// A strategy scripted in C++: the function is told of each callback and
// makes its requests through the context.
class ScriptedStrategy final : public QuantStrategyProgram {
public:
    using Script = std::function<void(const QuantStrategyCall &, QuantStrategyContext &, int barNumber)>;
    explicit ScriptedStrategy(Script script) : script_(std::move(script)) {}
    void onCallback(const QuantStrategyCall &call, QuantStrategyContext &context) override;

private:
    Script script_;
    int bars_ = 0;
};

// A market order request payload.
JsonObject marketOrder(const QString &clientId, const QString &side, const QString &quantity);

// A service over a folder that runs every backtest with the script.
std::shared_ptr<QuantApplicationService> openBacktestService(const QString &hostDirectory,
                                                             ScriptedStrategy::Script script);

// The service after import of the bars, a saved strategy and a verified
// environment: the dataset id and the strategy id.
struct PreparedBacktest {
    QString datasetId;
    QString strategyId;
};
PreparedBacktest prepareBacktest(QuantApplicationService &service, const QString &folder, const QStringList &prices);
// The same with the strategy and the environment given.
PreparedBacktest prepareBacktest(QuantApplicationService &service, const QString &folder, const QStringList &prices,
                                 QuantStrategyDraft draft, const JsonObject &environment);

// Waits (in real time, the run works on its own worker) until the run is
// completed, stopped or failed with its clean-up confirmed and no slot;
// the run record then.
JsonObject awaitSettledRun(QuantApplicationService &service, const QString &runId);

} // namespace tavrin::servicetest
