#pragma once

#include "app/quant/ziv/managed_client.h"
#include "app/quant/ziv/ziv_bundle_layout.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrin {

// The long-lived connection to the engine for everything but the chart
// studies: the live rule signals ("signals." methods), engine runs and
// the state the result, execution and playback screens show (connecting,
// last failure, current run). Emits changed() after every change of that
// state. UI thread only; lives behind a shared pointer, which a running
// call keeps alive.
class ZivApplicationService final : public QObject, public std::enable_shared_from_this<ZivApplicationService> {
    Q_OBJECT

public:
    // Bytes of frozen CSV sent to the engine in one call.
    static constexpr qsizetype csvPiece = 1048576;

    static std::shared_ptr<ZivApplicationService> create(ZivBundleLayout layout, JsonObject manifest);

    // The one shared connection: the engine file is checked against the
    // manifest, started, greeted and its bridge id compared with the
    // manifest's. StateError "引擎服务正在退出" once shutting down.
    QCoro::Task<void> connect();
    // One of the five live signal calls, its parameters bounded to 4 MiB of
    // strict JSON; the engine must offer the capabilities the method needs.
    QCoro::Task<JsonObject> signalRpc(QString method, JsonObject params);
    // Runs one backtest of a run request over the frozen CSV of its main
    // stream and completes with the engine's report ("completed", or
    // "cancelled" after stop). `run` is the live run as its readers take it
    // (project, created, input, name); phase, stop_requested, error and
    // report are kept current in liveRun. One run at a time. A failure sets
    // lastFailure and fails the run; the next run starts a fresh engine.
    // Throws StateError at once while shutting down or while a run runs.
    QCoro::Task<JsonObject> runBacktest(JsonObject request, QString csv, JsonObject run);
    // Stops the current run: it ends "cancelled" with its partial report.
    QCoro::Task<void> stop();
    // The external play controls of a played run and its speed (1, 2, 5,
    // 10 or 20; any other value is ignored).
    void pauseLive();
    void resumeLive();
    void stepLive();
    void speedLive(int speed);
    QCoro::Task<void> shutdown();

    const std::shared_ptr<ManagedClient> &client() const noexcept { return client_; }
    bool connecting() const { return connecting_ && !connecting_->isFinished(); }
    bool closing() const noexcept { return closing_; }
    const QStringList &capabilities() const noexcept { return capabilities_; }
    const std::optional<QString> &lastFailure() const noexcept { return lastFailure_; }
    const std::optional<JsonObject> &liveRun() const noexcept { return liveRun_; }
    bool liveActive() const noexcept { return liveActive_; }
    int liveSpeed() const noexcept { return liveSpeed_; }

signals:
    void changed();

private:
    ZivApplicationService(ZivBundleLayout layout, JsonObject manifest);

    QCoro::Task<void> open();
    QCoro::Task<JsonObject> backtestInTurn(JsonObject request, QString csv, JsonObject run);
    QCoro::Task<JsonObject> runOnEngine(JsonObject request, QString csv);
    void setRun(const QString &key, JsonValue value);

    ZivBundleLayout layout_;
    JsonObject manifest_;
    std::shared_ptr<ManagedClient> client_;
    std::optional<SharedOperation<void>> connecting_;
    std::optional<SharedOperation<JsonObject>> running_;
    bool closing_ = false;
    bool stopRequested_ = false;
    QStringList capabilities_;
    std::optional<QString> lastFailure_;
    std::optional<JsonObject> liveRun_;
    bool liveActive_ = false;
    int liveSpeed_ = 1;
};

} // namespace tavrin
