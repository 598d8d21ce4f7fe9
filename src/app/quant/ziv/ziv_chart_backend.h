#pragma once

#include "app/quant/ziv/ziv_bundle_layout.h"
#include "app/utils/async/serial_turns.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/indicator_catalogue.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class PipeClient;

// The one process-wide bridge between the charts and the native quant
// engine: every indicator study of every chart is computed by the engine
// through `calculate`, which start-up installs as the chart's study
// calculator. The engine peer is started and checked on first use, asked
// once for its catalogue of indicator definitions, fed one calculation at
// a time, and closed 30 s after the last calculation; the next use starts
// a fresh, freshly checked peer.
//
// UI thread only. Instances live behind shared pointers: a running call
// keeps its backend alive.
class ZivChartBackend final : public IndicatorCatalogue, public std::enable_shared_from_this<ZivChartBackend> {
public:
    static constexpr auto idleClose = std::chrono::seconds(30);

    // A backend over the bundle's peer, with the manifest read at start-up
    // (empty when it could not be read).
    static std::shared_ptr<ZivChartBackend> create(ZivBundleLayout layout, JsonObject manifest);

    // Creates the backend of the process once, from the bundle around the
    // running executable, sets the chart's study calculator to its
    // `calculate` and registers it as the indicator catalogue. A second
    // call does nothing.
    static void install();
    // The same around a given executable path (resolved, absolute).
    static void installFrom(const QString &executablePath);
    // The installed backend, or none.
    static std::shared_ptr<ZivChartBackend> installed();

    // The engine's catalogue of indicator definitions ("definitions",
    // "max_bars", "profile", "professional_profile"), starting the engine
    // when it is not up. Fails with "ZIV 指标引擎未就绪" before install.
    static QCoro::Task<JsonObject> describeIndicators();

    // The installed backend's catalogue, as above, for this backend.
    QCoro::Task<JsonObject> describe();
    // One "chart.calculate", queued behind every earlier one.
    QCoro::Task<JsonObject> calculate(JsonArray bars, JsonArray studies, std::optional<QString> profile = {});
    // One chart's calculation, queued like `calculate`, through a chart
    // session in the engine: the bars go once, a change of the newest bar
    // (or new bars after it) sends only those and gets back only the rows
    // that changed. A new series, other studies, a change further back or
    // more than a few new bars open a fresh session; whenever the engine
    // cannot answer in a session (it has none, refused the bars, lost the
    // session) the answer is a full "chart.calculate".
    QCoro::Task<ChartStudyColumns> calculateColumns(ChartStudyCalculator::Request request);
    // Bars added at once that a session still takes in one step.
    static constexpr qsizetype maxTickBars = 64;
    // Sessions remembered at once (the engine keeps as many).
    static constexpr std::size_t maxSessions = 16;

    // Stops the idle timer and ends the peer; the catalogue stays.
    QCoro::Task<void> close();

    QCoro::Task<std::optional<qint64>> maxBars() override;

    const ZivBundleLayout &layout() const noexcept { return layout_; }
    const JsonObject &manifest() const noexcept { return manifest_; }
    // Whether a live engine client is held (for tests and diagnostics).
    bool hasLiveClient() const;

    // Replaces the installed backend and the study calculator for its own
    // lifetime and puts the previous ones back (tests).
    class ScopedInstallation {
    public:
        explicit ScopedInstallation(std::shared_ptr<ZivChartBackend> backend);
        ~ScopedInstallation();
        ScopedInstallation(const ScopedInstallation &) = delete;
        ScopedInstallation &operator=(const ScopedInstallation &) = delete;

    private:
        struct Previous;
        std::unique_ptr<Previous> previous_;
    };

private:
    ZivChartBackend(ZivBundleLayout layout, JsonObject manifest);

    QCoro::Task<void> connect();
    QCoro::Task<void> open();
    QCoro::Task<JsonObject> calculateInTurn(JsonArray bars, JsonArray studies, std::optional<QString> profile);
    QCoro::Task<ChartStudyColumns> columnsInTurn(ChartStudyCalculator::Request request);
    QCoro::Task<std::optional<ChartStudyColumns>> sessionColumns(const std::shared_ptr<PipeClient> &client,
                                                                 const ChartStudyCalculator::Request &request);
    JsonValue profileFor(const JsonArray &studies, const std::optional<QString> &profile) const;
    void armIdleClose();

    ZivBundleLayout layout_;
    JsonObject manifest_;
    std::shared_ptr<PipeClient> client_;
    std::optional<SharedOperation<void>> connecting_;
    SerialTurns queue_;
    Timer idleTimer_;
    std::optional<JsonObject> catalogue_;

    // A chart's session in the engine; without a handle the engine refused
    // one for these studies, which then go by full calculations.
    struct ChartSession {
        quint64 chart = 0;
        quint64 peer = 0; // the client it lives in
        QString handle;
        JsonArray studies;
        // The bars it holds: their count, and their revision when the chart
        // keeps its bars between requests, else the bars themselves.
        qsizetype size = 0;
        quint64 revision = 0;
        JsonArray bars;
        JsonArray columns;
        quint64 used = 0;
    };
    // How many leading bars of the request the session holds as they are.
    static std::optional<qsizetype> heldBars(const ChartSession &session, const ChartStudyCalculator::Request &request);
    static void holdBars(ChartSession &session, const ChartStudyCalculator::Request &request);
    ChartSession *sessionOf(quint64 chart);
    ChartSession &keepSession(ChartSession session);
    std::vector<ChartSession> sessions_;
    quint64 sessionClock_ = 0;
    // Numbers the clients, so that a session is never used in another peer.
    quint64 peer_ = 0;
    quint64 sessionlessPeer_ = 0;
};

} // namespace tavrin
