#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_live_python.h"
#include "helpers/live_backend_harness/bundled_engine.h"
#include "live_run_fixture.h"

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>

namespace tavrin::test {

// A live Python run end to end: the executor over the local back end's
// demo account trading EURUSD, the bundled engine in the process, and the
// strategy class `Live` in a real python3 worker of the account's quant
// host, on virtual time. The back end answers with its last few candles,
// so that warm-up is short.
class LivePythonRunFixture : public LiveRunFixture {
protected:
    // The worker answers in real time (its own thread, a flushed journal):
    // virtual time moves slowly beside it, so that request time limits on
    // the virtual clock keep their meaning.
    static constexpr std::chrono::milliseconds workerStep{10};

    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<QuantLivePython> runner(const QString &source, int callbackTimeoutMs = 10000);
    std::shared_ptr<QuantLivePython> runner(const char *source, int callbackTimeoutMs = 10000)
    {
        return runner(QString::fromUtf8(source), callbackTimeoutMs);
    }
    void start(const std::shared_ptr<QuantLivePython> &python);
    // The run log's messages under the title, oldest first.
    QStringList logged(const QString &title) const;
    QString lastLog(const QString &title) const;
    // Moves time to just after the next minute's close in steps shorter
    // than a poll, each poll's requests and deliveries finishing before the
    // next step, as time passes for a running executor; then polls. The
    // test's hand `meanwhile` runs at every turn of these waits.
    void pollNextClose(const std::function<void()> &meanwhile = {});
    // Waits for the condition while virtual time moves on (the host's
    // clean-up waits on the clock service).
    bool advanceUntil(const std::function<bool()> &condition);
    JsonObject runRecord(const QString &runId) const;
    // The run's record once it has ended and its clean-up is confirmed.
    JsonObject endedRun(const QString &runId);
    qint64 workerGroup(const QString &runId) const;

    // A run started on the source whose worker has opened a position at
    // the next close, with the position it opened.
    struct Opened {
        std::shared_ptr<QuantLivePython> python;
        QString runId;
        qint64 group = 0;
        QString orderId;
    };
    Opened startAndOpen(const QString &source, int callbackTimeoutMs = 10000);
    // The run stopped after the failure, as the trader reads it, its
    // positions left open, and the worker's process group gone.
    void expectStoppedBy(const QString &failure, qint64 group);
    bool stillHeld(const QString &orderId);

    QTemporaryDir host;
    std::shared_ptr<QuantApplicationService> service;
    BundledEngine engine;
    std::unique_ptr<StrategyComposition> composition;
    std::unique_ptr<QuantLiveExecution> executor;
};

} // namespace tavrin::test
