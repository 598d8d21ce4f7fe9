#pragma once

#include "app/quant/ziv/managed_client.h"
#include "app/quant/ziv/ziv_bundle_layout.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "app/quant/ziv/ziv_run_store.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrin {

class QuantDatasetRepository;

// Where a service keeps its runs: the account's quant host folder (runs
// under "/engine-runs"; empty: runs are not stored), the dataset
// repository whose snapshots runs freeze, and the bound of every stored
// part (the engine reader's).
struct ZivRunStorage {
    QString hostDirectory;
    std::shared_ptr<QuantDatasetRepository> datasets;
    qsizetype recordBound = kZivJsonMaxBytes;
};

// The index rows of the stored runs, newest first, each checked against
// its record ("unindexed": true when a part is missing or changed), and
// the number of index journals that were set aside unreadable.
struct ZivRunListing {
    QList<JsonObject> rows;
    int unreadable = 0;
};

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

    // The suffix of the ids of engine runs ("run:<microseconds>:<random>:engine").
    static constexpr char16_t runIdSuffix[] = u":engine";

    // With a host folder the runs' index is opened (a run an earlier
    // process left "running" is marked "failed" as interrupted); its
    // failure passes out.
    static std::shared_ptr<ZivApplicationService> create(ZivBundleLayout layout, JsonObject manifest,
                                                         ZivRunStorage storage = {});

    // The one shared connection: the engine file is checked against the
    // manifest, started, greeted and its bridge id compared with the
    // manifest's. StateError "引擎服务正在退出" once shutting down.
    QCoro::Task<void> connect();
    // One of the five live signal calls, its parameters bounded to 4 MiB of
    // strict JSON; the engine must offer the capabilities the method needs.
    QCoro::Task<JsonObject> signalRpc(QString method, JsonObject params);
    // Runs one backtest of a run request over its input ({"streams",
    // "main"}, the main stream's "csv" sent to the engine; an
    // optimisation's {"training": that form, "validation": that form,
    // optional}, both sent) and completes
    // with the engine's report ("completed", or "cancelled" after stop).
    // `run` is the live run as its readers take it (project, name); id,
    // created, input, phase, stop_requested, error and report are kept
    // current in liveRun. With storage the run's record is written (the
    // request with its "semantic_id" and the input first, the report, its
    // frames and the logs at the end) and each change indexed; the run ends
    // only once its report is stored, and a report past the bound fails the
    // run "response_quota" with nothing stored of it. One run at a time. A
    // failure sets lastFailure and fails the run; the next run starts a
    // fresh engine. Throws StateError at once while shutting down or while
    // a run runs. changed() tells of the end once the record is stored and
    // indexed (phase final, no report yet) and again with the report.
    QCoro::Task<JsonObject> runBacktest(JsonObject request, JsonObject input, JsonObject run);
    // A played run: the same, but the bars of the main stream are played
    // first, one a second at speed 1 (liveActive, phase "playing",
    // "bars_played" of "bars_total" in liveRun) on the clock, and the live
    // controls act on that timer: pause and resume stop and restart it,
    // step pauses and plays one bar, speed retimes it. When every bar has
    // played the engine runs them all ("completed"); a stop ends the run
    // "cancelled" with the report of the bars played so far.
    QCoro::Task<JsonObject> playBacktest(JsonObject request, JsonObject input, JsonObject run);
    // Either over a range of a stored dataset, frozen for the run
    // (freezeRun; range as the repository takes it, absent: all bars).
    QCoro::Task<JsonObject> runDatasetBacktest(JsonObject request, QString datasetId, std::optional<JsonObject> range,
                                               JsonObject run, bool played = false);

    // The stored runs (empty without storage), verified on a background
    // worker.
    QCoro::Task<ZivRunListing> runRows();
    // The index row of a run written before rows said whether they have a
    // report: its "has_report" is true when the row names a report part
    // and every part it names is present and unchanged (checked on a
    // background worker). StateError "运行记录不存在".
    QCoro::Task<JsonObject> indexedRow(QString runId);
    // One stored run's record, read and verified on a background worker.
    // StateError "运行记录不存在", "运行尚未生成报告" or "运行记录已改变或无法读取".
    QCoro::Task<ZivResultReport> runReport(QString runId);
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
    const ZivRunStorage &storage() const noexcept { return storage_; }

signals:
    void changed();

private:
    ZivApplicationService(ZivBundleLayout layout, JsonObject manifest, ZivRunStorage storage);

    QCoro::Task<void> open();
    QCoro::Task<JsonObject> startRun(JsonObject request, JsonObject input, JsonObject run,
                                     std::optional<QString> datasetId, std::optional<JsonObject> range, bool played);
    QCoro::Task<JsonObject> backtestInTurn(JsonObject request, JsonObject input, JsonObject run,
                                           std::optional<QString> datasetId, std::optional<JsonObject> range,
                                           bool played);
    // Plays the bars of the main stream; completes with the bars played.
    QCoro::Task<qsizetype> play(qsizetype total);
    void armLive();
    void advanceLive();
    void endPlay();
    // `sideStreams`: the other instruments' {id, CSV} of a shared-cash run.
    QCoro::Task<QByteArray> runOnEngine(JsonObject request, QString csv, QString validationCsv,
                                        std::vector<std::pair<QString, QString>> sideStreams, qsizetype stopAfter);
    void setRun(const QString &key, JsonValue value);
    // Indexes the live run's state (storage only), with the metrics of its
    // stored report when it has one.
    void indexRun(const JsonObject &files, bool hasReport, const JsonObject *report = nullptr);
    QString newRunId() const;

    ZivBundleLayout layout_;
    JsonObject manifest_;
    ZivRunStorage storage_;
    std::optional<ZivRunStore> store_;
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
    // The played run's timer, its bars and the end of its play.
    Timer liveTimer_;
    qsizetype barsPlayed_ = 0;
    qsizetype barsTotal_ = 0;
    std::shared_ptr<QPromise<void>> playEnd_;
};

} // namespace tavrin
