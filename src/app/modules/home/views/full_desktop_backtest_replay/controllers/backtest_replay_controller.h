#pragma once

#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_order_fill.h"
#include "app/modules/home/workbench/optimization/optimization_metric.h"
#include "app/quant/presentation/replay/quant_replay_log_list.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/quant/presentation/replay/replay_bar.h"
#include "app/quant/presentation/replay/replay_terrain_equity.h"
#include "app/quant/ziv/ziv_chart_trace.h"
#include "app/utils/clock/timer.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/view_models/financial_chart_indicator_data.h"
#include "app/widgets/chart/view_models/financial_chart_settings.h"
#include "candlegraph/chart_trade_marker.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

class ReplayChartIndexPreparation;

// Plays a backtest candle by candle: the candles with a 1-based cursor, a
// speed and the playback timer (on the clock, so tests step it), the fills,
// logs, per-bar figures and summary of the result shown, and the state of
// a run still executing. Three modes: the built-in demo until something is
// loaded, a local cash run (driven by the replay workflow, then played on
// the own timer), and an engine run whose playback forwards play, pause,
// step, stop and speed to the hooks the engine playback sets.
//
// Loads build their new state aside and swap it in, so a load that fails
// leaves the previous replay playable. Views read the projections (the
// candles, fills, markers and logs up to the cursor, the account and the
// terrain) and redraw when it notifies. UI thread only.
class BacktestReplayController final : public AppLifecycleObserver {
public:
    using Hook = std::function<void()>;

    // Without fills the demo fill is shown; the engine playback passes an
    // empty list. Fills without an id or a positive finite price and
    // quantity are left out.
    explicit BacktestReplayController(std::optional<std::vector<ReplayOrderFill>> fills = std::nullopt);
    ~BacktestReplayController() override;
    BacktestReplayController(const BacktestReplayController &) = delete;
    BacktestReplayController &operator=(const BacktestReplayController &) = delete;

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const;
    void dispose();
    void didChangeAppLifecycleState(AppLifecycleState state) override;

    // Set by the engine playback while an engine run plays.
    Hook externalPause;
    Hook externalPlay;
    Hook externalStep;
    Hook externalStop;
    std::function<void(const QString &)> externalSpeed;

    // Playback.
    void play();
    void pause();
    void stop();
    void step();
    void seek(double fraction);
    void togglePause();
    void setSpeed(const QString &speed);

    std::chrono::milliseconds frameInterval() const;
    int candleCount() const;
    bool reachedEnd() const { return cursor_ == candleCount(); }
    QString playLabel() const;
    double progress() const;

    // Chart period and display.
    std::vector<std::pair<QString, QString>> chartPeriods() const;
    void setChartPeriod(const QString &key);
    qint64 effectiveChartPeriodMs() const { return chartPeriodMs_.value_or(sourcePeriodMs_); }
    void setLineMode(bool lineMode);
    FinancialChartSettings chartSettings() const;
    void setChartSettings(FinancialChartSettings settings);
    std::optional<QString> chartIndicatorFailure() const;

    // Selection.
    void selectFill(const ReplayOrderFill &fill);
    void selectLog(const QuantReplayLog &entry);
    void selectRecordsTab(int index);
    void setLogCategory(QuantReplayLogCategory category, bool shown);
    void selectReplaySurfaceMetric(OptimizationMetric metric);

    // Execution and loads.
    void beginExecution();
    // StateError "回测范围没有 K 线" without bars.
    void loadExecutionData(const JsonObject &run, const std::vector<JsonObject> &bars);
    void beginNativeExecution(const std::vector<JsonObject> &bars, const QString &strategyName, const QString &runId,
                              const JsonObject &parameters);
    void updateExecutionProgress(const JsonObject &report);
    // The same snapshot object twice is taken once.
    void updateExecutionSnapshot(const std::shared_ptr<const JsonObject> &snapshot);
    void executionFailed(const QString &text);
    // StateError "此次回测没有已提交的 K 线可供回放" without replay bars;
    // the readers' errors or FormatException "Invalid double" for a wrong
    // record, the previous replay kept.
    void loadCashResult(const JsonObject &run, const JsonObject &result);
    struct NativeReplay {
        ReplayBarList bars;
        JsonValue traceTable;
        std::vector<ReplayOrderFill> fills;
        // The run's log; entries formed by hand may be given in logs
        // instead, which then stand for it.
        QuantReplayLogList log;
        std::vector<QuantReplayLog> logs;
        QString name;
        ReplayBacktestSummary summary;
        std::optional<QuantReplayPerformance> performance;
        JsonObject pythonPlot;
        QString runId;
        QString instrument;
        JsonObject parameters;
    };
    // StateError "此次回测没有可回放的 K 线" without bars.
    void loadNativeReplay(const NativeReplay &replay);
    void clearResult();

    // State.
    bool externalPlayback() const { return externalPlayback_; }
    bool cleared() const { return cleared_; }
    bool paused() const { return paused_; }
    int cursor() const { return cursor_; }
    const QString &speed() const { return speed_; }
    const std::set<QuantReplayLogCategory> &logCategories() const { return logCategories_; }
    const QuantReplayLogList &resultLogs() const { return resultLogs_; }
    const std::vector<QuantReplayLog> &executionLogs() const { return executionLogs_; }
    int revision() const { return revision_; }
    int advanceCount() const { return advanceCount_; }
    bool lineMode() const { return lineMode_; }
    qint64 sourcePeriodMs() const { return sourcePeriodMs_; }
    const std::optional<qint64> &chartPeriodMs() const { return chartPeriodMs_; }
    const std::optional<ReplayBacktestSummary> &summary() const { return summary_; }
    const std::optional<JsonObject> &cashResult() const { return cashResult_; }
    const std::optional<QString> &nativeRunId() const { return nativeRunId_; }
    const std::optional<QuantReplayPerformance> &performance() const { return performance_; }
    const std::shared_ptr<const JsonObject> &executionSnapshot() const { return executionSnapshot_; }
    const std::vector<ReplayTerrainSample> &liveTerrain() const { return liveTerrain_; }
    const QString &strategyName() const { return strategyName_; }
    const QString &instrument() const { return instrument_; }
    const JsonObject &parameters() const { return parameters_; }
    OptimizationMetric replaySurfaceMetric() const { return replaySurfaceMetric_; }
    bool executing() const { return executing_; }
    int executionBars() const { return executionBars_; }
    int executionTotalBars() const { return executionTotalBars_; }
    const QString &executionStatus() const { return executionStatus_; }
    const std::optional<QString> &executionFailure() const { return executionFailure_; }
    const std::optional<QString> &executionRunId() const { return executionRunId_; }
    const std::shared_ptr<const ZivChartTrace> &chartTrace() const { return chartTrace_; }
    int recordsTab() const { return recordsTab_; }
    // In the fill map's order.
    const std::vector<ReplayOrderFill> &fills() const { return fills_; }

    // Projections at the cursor.
    int visibleCount() const { return executing_ ? executionBars_ : cursor_; }
    // Views of candle lists the controller keeps: valid until it changes.
    using CandleSpan = std::span<const std::shared_ptr<KLineEntity>>;
    // The first visible candles of the shared list.
    CandleSpan visibleCandles() const;
    // The visible candles, merged into the chart period when it is not the
    // source period.
    CandleSpan chartCandles() const;
    bool chartAggregated() const { return effectiveChartPeriodMs() != sourcePeriodMs_; }
    // The chart candles with indicator values: the period's whole list is
    // prepared once and sliced at the cursor, with a longer period's
    // growing bucket prepared after its whole buckets.
    CandleSpan indicatorCandles() const;
    QList<int> chartMaPeriods() const { return chartSettings().maPeriods(); }
    // The candle at the cursor; an all-zero one without candles.
    KLineEntity currentCandle() const;
    qint64 currentTimeMs() const { return currentCandle().time; }
    // "2026-06-13" in local time; "—" without candles.
    QString currentDate() const;
    std::chrono::microseconds candleRevealDuration() const;
    QString priceSummary() const;
    std::vector<ReplayOrderFill> visibleFills() const;
    // The indexes into the fills of those visible at the cursor, in time
    // order.
    std::vector<int> visibleFillIndexes() const;
    // Changes whenever the fills are replaced.
    quint64 fillsGeneration() const noexcept { return fillsGeneration_; }
    // The Python markers of the trace, then one per visible fill; colours of
    // the dark or the light theme. FormatException "Invalid double" for a
    // marker row whose price is no number.
    std::vector<ChartTradeMarker> tradeMarkers(bool dark) const;
    // How a view words the markers it shows; markers worded under one key
    // read the same.
    struct MarkerWording {
        QString key;
        std::function<void(ChartTradeMarker &)> word;
        // The same wording for a worker thread, a new one for each worker;
        // given, every fill's marker is made and worded ahead on workers,
        // so that a later seek finds them made.
        std::function<std::function<void(ChartTradeMarker &)>()> wordOnWorker{};
    };
    // tradeMarkers, each marker passed through the wording: a fill's
    // worded marker is kept beside its made one, so that a later call under
    // the same key copies it instead of wording it again.
    std::vector<ChartTradeMarker> tradeMarkers(bool dark, const MarkerWording &wording) const;
    // The same markers as the first count of a list: while the markers are
    // the visible fills' alone, in time order, and every fill's is worded,
    // one list of them all kept until the markers' sources change, so that
    // a seek hands the same list with another count.
    struct MarkerPrefix {
        std::shared_ptr<const std::vector<ChartTradeMarker>> list;
        std::size_t count = 0;
    };
    MarkerPrefix tradeMarkerPrefix(bool dark, const MarkerWording &wording) const;
    // The entries up to now (a view sharing the result's log).
    QuantReplayLogList visibleLogs() const;
    bool hasExecutionSnapshot() const;
    std::optional<QuantReplayResultView> replayResultView() const;
    std::optional<QuantReplayResultView> resultView() const;
    std::optional<JsonObject> replayAccount() const;
    std::vector<ReplayTerrainSample> replayTerrainSamples() const;

private:
    struct ChartCache;
    struct FillOrder;
    struct IndicatorCache;
    struct MarkerCache;

    void notify() const;
    // The paused flag of an engine-driven play, which no timer of ours runs.
    void setExternalPaused(bool paused);
    void halt();
    // Drops the result, the execution's state and its logs; halts.
    void resetResult();
    void startTimer();
    void tick();
    void recordExecutionLog(const QString &title, const QString &message, bool error = false);
    void configureChartPeriod(qint64 sourcePeriodMs);
    void setFills(std::vector<ReplayOrderFill> fills);
    void setResultLogs(QuantReplayLogList logs);
    void setCandles(KLineListPtr candles);
    const KLineList &candles() const;
    MarkerCache &markerCache(bool dark) const;
    // Readies the worded markers for the wording's key: starts making the
    // fills' markers ahead, once per cache and key, and takes those done.
    void prepareWording(MarkerCache &cache, const MarkerWording &wording) const;
    void startMarkersAhead(MarkerCache &cache, const MarkerWording &wording) const;
    std::vector<QuantReplayLog> demoLogs() const;

    Timer timer_;
    bool externalPlayback_ = false;
    bool cleared_ = false;
    bool paused_ = true;
    int cursor_ = 1;
    QString speed_;
    std::set<QuantReplayLogCategory> logCategories_;
    QuantReplayLogList resultLogs_;
    // Whether the result log's bar indexes never fall (the visible log is
    // then a prefix).
    bool resultLogsInBarOrder_ = true;
    std::vector<QuantReplayLog> executionLogs_;
    int revision_ = 0;
    int advanceCount_ = 0;
    bool lineMode_ = true;
    std::optional<FinancialChartSettings> chartSettingsOverride_;
    mutable std::optional<FinancialChartSettings> defaultChartSettings_;
    // The whole list of the chart period prepared with indicator values
    // (the candles, or a longer period's whole buckets), and the chart at
    // the cursor of a longer period: those buckets shared, then the
    // growing one.
    std::unique_ptr<FinancialChartIndicatorData> wholeIndicators_;
    std::unique_ptr<FinancialChartIndicatorData> indicatorData_;
    qint64 sourcePeriodMs_ = 691200000;
    std::optional<qint64> chartPeriodMs_;
    std::unique_ptr<ChartCache> chartCache_;
    std::unique_ptr<ReplayChartIndexPreparation> chartIndexes_;
    std::unique_ptr<IndicatorCache> indicatorCache_;
    std::optional<ReplayBacktestSummary> summary_;
    std::optional<JsonObject> cashResult_;
    std::optional<QString> nativeRunId_;
    std::optional<QuantReplayPerformance> performance_;
    // The terrain's last window of equity samples, read from performance_.
    mutable ReplayTerrainEquity terrainEquity_;
    std::shared_ptr<const JsonObject> executionSnapshot_;
    std::vector<ReplayTerrainSample> liveTerrain_;
    // The bar records of a run executing or of an engine replay (a cash
    // result keeps its own).
    ReplayBarList bars_;
    QString strategyName_;
    QString instrument_;
    JsonObject parameters_;
    OptimizationMetric replaySurfaceMetric_ = OptimizationMetric::totalReturn;
    bool executing_ = false;
    int executionBars_ = 0;
    int executionTotalBars_ = 0;
    QString executionStatus_;
    std::optional<QString> executionFailure_;
    std::optional<QString> executionRunId_;
    std::shared_ptr<const ZivChartTrace> chartTrace_;
    int recordsTab_ = 0;
    std::vector<ReplayOrderFill> fills_;
    std::unique_ptr<FillOrder> fillOrder_;
    // Counts the fill lists set, so that what is made of one is known.
    quint64 fillsGeneration_ = 0;
    std::unique_ptr<MarkerCache> markerCache_;
    // Built at first read while the demo stands.
    mutable KLineListPtr ohlcData_;
    bool disposed_ = false;
    ListenerList<> listeners_;
    Subscription wholeIndicatorSubscription_;
    Subscription indicatorSubscription_;
    Subscription lifecycleSubscription_;
};

} // namespace tavrin
