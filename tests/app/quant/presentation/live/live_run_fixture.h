#pragma once

#include "app/quant/adapters/broker/broker_backend_fixture.h"
#include "app/quant/presentation/live/quant_live_engine_calls.h"
#include "app/quant/presentation/live/quant_live_run.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "helpers/live_backend_harness/live_backend_monitors.h"
#include "helpers/live_backend_harness/live_run_scene.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace tavrin::test {

// A live run's shared state over the local back end's demo account, trading
// EURUSD in usdt for project P1 with a linear-margin model, on virtual time.
class LiveRunFixture : public BrokerBackendFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The model: one entry "entry1" (market, GTC, open) and one exit "exit1".
    static JsonObject liveModel(const JsonObject &context);
    // A composition-like context: linear margin, leverage 100, 1 % of equity.
    static JsonObject linearMargin(const QString &leverage = QStringLiteral("100"),
                                   const QString &entryPercent = QStringLiteral("1"));
    QuantLiveRecovery::Run recoveryRun() const;
    void useModel(const JsonObject &model);

    static QuantLiveIntent entry(JsonObject settings = {}, JsonObject inputs = {});
    static QuantLiveIntent exit(JsonObject settings = {}, const QString &node = QStringLiteral("exit1"));

    // Runs the work, moving virtual time on while it waits (the loopback
    // answers in real time); its StateError message, or empty when it ended
    // well. Any other failure gives its text form.
    // Virtual time moves by `step` at each turn of the event loop.
    QString drive(QCoro::Task<void> work, std::chrono::milliseconds step = std::chrono::milliseconds(100));
    QuantLiveJournal journal();
    // The data of the back end's answers of the operation, changed.
    void alterData(const QString &operation, std::function<void(JsonObject &)> change);
    // The wallet as the back end would answer it with these usdt figures.
    void scriptWallet(const QString &amount, const QString &floating, const QString &available);
    QStringList logTitles() const;
    // The back end's positions of the demo account in EURUSD.
    QList<OrderItemDTO> heldEurusd();
    QString openByHand(qint64 side, const QString &quantity);
    // Makes the run own the position as if it had opened it.
    void own(const OrderItemDTO &position, const QString &node = QStringLiteral("entry1"));

    QTemporaryDir support;
    QuantModelOrderStore store{support.path()};
    std::unique_ptr<LiveBackendAccount> account;
    std::unique_ptr<LiveBackendPositions> positions;
    LiveProduct product;
    std::unique_ptr<QuantMonitorLogs> logs;
    std::shared_ptr<QuantLiveRun> run;
};

} // namespace tavrin::test
