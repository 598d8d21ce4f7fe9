/*
 * Keeps one replay controller in step with the results controller and the engine service. Each
 * change of either runs sync, which picks one of four outcomes: show nothing while stopped, follow
 * the engine's live play, wait for a followed run to be listed, or load the selected report. Runs
 * are recognised by their "created" stamp: seenRun_ is the last one noticed, followRun_ the one
 * waited for, and liveStamp_ the one attached as live play. Public calls such as followCurrentRun
 * reset part of this state and sync again or notify listeners. After dispose, sync and notify do
 * nothing.
 */
#include "app/quant/ziv/playback/ziv_project_playback.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_playback_data.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/quant/ziv/ziv_run_failure_text.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"

#include <gmpxx.h>

#include <algorithm>
#include <limits>

namespace tavrin {

using namespace Qt::StringLiterals;

const QString ZivProjectPlayback::nonWinnerNotice =
    u"此试验未提供对应 K 线回放，请选择训练优胜试验；验证结果可在回测结果查看。"_s;
const QString ZivProjectPlayback::waitingNotice = u"正在执行本次回测，等待引擎返回已核验的行情结果…"_s;

namespace {

std::optional<QString> textOrNone(const JsonValue &value)
{
    // Null stays apart from text, so a missing stamp equals an empty optional when the two are
    // compared.
    if (value.isNull())
        return std::nullopt;
    return resultText(value);
}

// Whether two run inputs are the very same object (not equal content).
bool sameInput(const std::optional<JsonValue> &seen, const JsonValue &input)
{
    if (!seen)
        return false;
    // Comparing shared storage avoids walking a large input. An equal object built separately
    // counts as different, which only costs another summary.
    if (seen->isObject() && input.isObject())
        return seen->asObject().isSharedWith(input.asObject());
    return !seen->isObject() && !input.isObject() && *seen == input;
}

// Nanoseconds of an engine instant as milliseconds of a UTC time: divided
// by 1000 with truncation to microseconds, saturated to the 64-bit range.
qint64 fillTimeMs(const JsonValue &nanos)
{
    const QString text = resultText(nanos).trimmed();
    mpz_class value;
    if (value.set_str(text.toStdString(), 10) != 0)
        throw FormatException(text, 0);
    // Truncation goes toward zero: 1999 ns gives 1 and -1500 ns gives -1.
    mpz_tdiv_q_ui(value.get_mpz_t(), value.get_mpz_t(), 1000);
    qint64 micros = 0;
    // The limits are tested on the big integer, because std::stoll throws on a value outside the
    // 64-bit range.
    if (value > mpz_class(std::to_string(std::numeric_limits<qint64>::max())))
        micros = std::numeric_limits<qint64>::max();
    else if (value < mpz_class(std::to_string(std::numeric_limits<qint64>::min())))
        micros = std::numeric_limits<qint64>::min();
    else
        micros = qint64(std::stoll(value.get_str()));
    return replayFloorMs(micros);
}

double floating(const JsonValue &value)
{
    bool ok = false;
    const QString text = resultText(value).trimmed();
    const double number = text.toDouble(&ok);
    if (!ok)
        throw FormatException(u"Invalid double"_s + (text.isEmpty() ? QString() : u": "_s + text));
    return number;
}

ReplayOrderFill replayFill(const QString &runId, const JsonObject &fill)
{
    ReplayOrderFill shown;
    shown.id = runId + u':' + resultText(fill.value(u"number"));
    shown.timeMs = fillTimeMs(fill.value(u"timestamp_ns"));
    shown.price = floating(fill.value(u"price"));
    shown.quantity = floating(fill.value(u"quantity"));
    // "trade_side" is used whenever the key is present, and "side" only in its absence. Any value
    // other than "buy" leaves isBuy false.
    const JsonValue side = fill.contains(u"trade_side") ? fill.value(u"trade_side") : fill.value(u"side");
    shown.isBuy = side == JsonValue(u"buy"_s);
    if (const JsonValue bar = fill.value(u"bar_index"); bar.isInteger())
        shown.barIndex = int(bar.asNumber().toInt64().value_or(0));
    if (const JsonValue fee = fill.value(u"fee"); fee.isString())
        shown.fee = fee.asString();
    return shown;
}

JsonObject parametersOf(const JsonObject &run)
{
    // Starts from the strategy's context and then inserts the parameter rows by id, so the rows
    // are laid over the context.
    const JsonObject strategy = resultMap(resultMap(run.value(u"project")).value(u"desk_strategy"));
    JsonObject parameters = resultMap(strategy.value(u"context"));
    for (const JsonValue &row : resultRows(strategy.value(u"parameters")))
        parameters.insert(resultText(row.asObject().value(u"id")), row.asObject().value(u"value"));
    return parameters;
}

// The speed label's number ("20x" gives 20).
int speedNumber(const QString &speed)
{
    return QStringView(speed).chopped(speed.endsWith(u'x') ? 1 : 0).toInt();
}

} // namespace

ZivProjectPlayback::ZivProjectPlayback(ZivProjectResultsController &results)
    : results_(results), replay_(std::make_unique<BacktestReplayController>(std::vector<ReplayOrderFill>()))
{
    replay_->clearResult();
    // Subscribes first and then syncs once by hand, so results that exist already are shown
    // without waiting for a change.
    resultsWatch_ = results_.changes().subscribe([this] { sync(); });
    sync();
}

ZivProjectPlayback::~ZivProjectPlayback()
{
    dispose();
}

Subscription ZivProjectPlayback::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void ZivProjectPlayback::notify()
{
    if (!disposed_)
        listeners_.notify();
}

// Keeps seenRun_, so sync does not take the run already noticed for a new one and leave the
// stopped state because of it.
void ZivProjectPlayback::configurationChanged()
{
    stopped_ = true;
    live_.reset();
    followRun_.reset();
    loadedKey_.reset();
    replay_->clearResult();
    notify();
}

void ZivProjectPlayback::followCurrentRun()
{
    stopped_ = false;
    std::optional<QString> created;
    if (service_ && service_->liveRun()) {
        const JsonValue stamp = service_->liveRun()->value(u"created");
        if (stamp.isString())
            created = stamp.asString();
    }
    followRun_ = created;
    seenRun_ = created;
    // Without a loaded key the next showReport loads again, even for the same run and trial.
    loadedKey_.reset();
    // A replay already attached to this run keeps its bars; anything else on show belongs to
    // another run.
    if (liveStamp_ != created)
        replay_->clearResult();
    sync();
}

QCoro::Task<void> ZivProjectPlayback::stopExecution()
{
    // Taken before the first suspension, because the playback may be destroyed while the service
    // is stopping.
    const AliveToken::Watch watch = alive_.watch();
    // All state is cleared and listeners are told before the wait, so the view empties at once and
    // does not depend on how long the engine takes.
    stopped_ = true;
    followRun_.reset();
    live_.reset();
    liveStamp_.reset();
    loadedKey_.reset();
    message_.reset();
    replay_->clearResult();
    notify();
    // The local copy keeps the service alive across the wait, even if sync switches to another one
    // meanwhile.
    const std::shared_ptr<ZivApplicationService> service = service_;
    if (!service)
        co_return;
    try {
        co_await service->stop();
    } catch (const std::exception &) {
        // The watch is tested first: once it has expired, disposed_ may no longer be read.
        if (watch.expired() || disposed_)
            co_return;
        message_ = quantFailureText(std::current_exception());
        notify();
    }
}

void ZivProjectPlayback::dispose()
{
    if (disposed_)
        return;
    // Both sources of changes are cut before the replay is disposed, so no sync can reach a
    // disposed replay. Ending the token then tells a suspended stopExecution to leave quietly. A
    // second call returns at the top.
    resultsWatch_ = Subscription();
    serviceScope_.reset();
    alive_.end();
    replay_->dispose();
    disposed_ = true;
    listeners_.close();
}

void ZivProjectPlayback::watchService()
{
    // Replacing the scope destroys the old object, and Qt drops the old service's connection with
    // it. This must happen even when there is no new service.
    serviceScope_ = std::make_unique<QObject>();
    if (!service_)
        return;
    // The lambda holds a plain pointer, so the connection does not keep the service alive; it is
    // only compared with the current service.
    ZivApplicationService *raw = service_.get();
    QObject::connect(raw, &ZivApplicationService::changed, serviceScope_.get(), [this, raw] {
        if (!disposed_ && service_.get() == raw)
            sync();
    });
}

void ZivProjectPlayback::sync()
{
    if (disposed_)
        return;
    if (results_.service() != service_) {
        service_ = results_.service();
        watchService();
    }
    const std::optional<JsonObject> run = service_ ? service_->liveRun() : std::nullopt;
    // The service may be running another project. In that case the state comes from this project's
    // latest listed run instead.
    const bool ours = run && resultMap(run->value(u"project")).value(u"project_id") == JsonValue(results_.projectId());
    const JsonObject state = ours ? *run : results_.latestRun().value_or(JsonObject());
    const JsonValue created = state.value(u"created");
    const bool stopRequested = ours && run->value(u"stop_requested") == JsonValue(true);

    // A stop requested on the run itself resets the same run state as stopExecution, but leaves
    // the message alone.
    if (stopRequested) {
        stopped_ = true;
        followRun_.reset();
        live_.reset();
        liveStamp_.reset();
        loadedKey_.reset();
        replay_->clearResult();
    }
    // A run with a new stamp ends the stopped state while the service is connecting. The stamp
    // test keeps a run already seen from undoing a stop or a configuration change.
    if (run && ours && service_ && service_->connecting() && !stopRequested
        && textOrNone(run->value(u"created")) != seenRun_)
        stopped_ = false;
    if (stopped_) {
        notify();
        return;
    }
    // The service pauses a play by stopping its live timer: a paused play
    // of the attached run is still the engine's, not a run to wait for.
    const bool pausedPlay = ours && run->value(u"phase") == JsonValue(u"playing"_s)
                            && textOrNone(run->value(u"created")) == liveStamp_;
    if (ours && service_ && (service_->liveActive() || pausedPlay) && !stopRequested) {
        // Attaching happens once per stamp; later changes of the same run only move the progress
        // forward.
        if (textOrNone(run->value(u"created")) != liveStamp_)
            attachLive(*run);
        // A window that could not be cut keeps its notice.
        if (live_) {
            followLiveProgress(*run);
            message_.reset();
        }
        // The live branch ends here, so a report in the results controller cannot replace the bars
        // while the engine plays.
        notify();
        return;
    }
    // The engine has left the live play, but its last count of played bars still has to reach the
    // replay.
    if (ours && !stopRequested)
        followLiveProgress(*run);

    const JsonValue input = state.value(u"input");
    // The summary is rebuilt only when the input object changes, since sync runs on every change.
    // An input that cannot be summarised leaves no summary and does not disturb the rest of the
    // sync.
    if (!sameInput(input_, input)) {
        input_ = input;
        try {
            inputSummary_ = input.isObject() ? std::optional<QString>(zivHistorySummary(input.asObject())) : std::nullopt;
        } catch (const std::exception &) {
            inputSummary_.reset();
        }
    }
    const std::optional<ZivResultReport> &report = results_.report();
    // A stamp not seen before becomes the followed run, unless the shown report is already that
    // run's. With "A" seen and its report on show, a state stamped "B" makes the playback wait for
    // "B".
    if (!created.isNull() && textOrNone(created) != seenRun_ && (!report || resultText(created) != report->created())) {
        seenRun_ = resultText(created);
        followRun_ = seenRun_;
    }
    // Each step returns false when this pass has nothing to announce: the report was already
    // loaded, or the followed run was just found and is being selected.
    if (!followRun_) {
        if (!showReport())
            return;
    } else if (!waitForRun(state)) {
        return;
    }
    notify();
}

void ZivProjectPlayback::attachLive(const JsonObject &run)
{
    const QString stamp = resultText(run.value(u"created"));
    // The three stamps are set before anything is parsed, so a failure below still counts as
    // attached.
    liveStamp_ = stamp;
    seenRun_ = stamp;
    followRun_ = stamp;
    // A run record that does not read is told, never thrown out of a
    // change listener; its stamp is kept, so it is not attached again.
    try {
        const JsonObject input = run.value(u"input").toObject();
        live_.emplace(input);
        input_ = run.value(u"input");
        inputSummary_ = zivHistorySummary(input);
        replay_->beginNativeExecution(live_->bars(), resultText(run.value(u"name")), stamp, parametersOf(run));
    } catch (const std::exception &) {
        live_.reset();
        replay_->clearResult();
        message_ = quantFailureText(std::current_exception());
        // Kept apart from message_, which later steps overwrite; waitForRun brings it back while
        // this run is followed.
        liveFailure_ = message_;
        return;
    }
    liveFailure_.reset();
    // The replay stores these callbacks, so they hold the service weakly and do nothing once it is
    // gone.
    const std::weak_ptr<ZivApplicationService> weak = service_;
    replay_->externalPause = [weak] {
        if (const auto service = weak.lock())
            service->pauseLive();
    };
    replay_->externalPlay = [weak] {
        if (const auto service = weak.lock())
            service->resumeLive();
    };
    replay_->externalStep = [weak] {
        if (const auto service = weak.lock())
            service->stepLive();
    };
    // Stop goes through the playback and not straight to the service, because the playback's own
    // run state has to be cleared too.
    replay_->externalStop = [this] { startDetached(stopExecution(), u"stopping the played run"_s); };
    replay_->externalSpeed = [weak](const QString &speed) {
        if (const auto service = weak.lock())
            service->speedLive(speedNumber(speed));
    };
    // externalSpeed reports only later changes, so the speed already chosen is sent once now;
    // "20x" sends 20.
    service_->speedLive(speedNumber(replay_->speed()));
}

void ZivProjectPlayback::followLiveProgress(const JsonObject &run)
{
    // Progress counts only for the attached run and while the replay is still executing; a record
    // of any other run is ignored.
    if (!live_ || !liveStamp_ || textOrNone(run.value(u"created")) != liveStamp_ || !replay_->executing())
        return;
    const std::optional<double> played = resultNumber(run.value(u"bars_played"));
    if (!played)
        return;
    // The engine counts from the stream's first bar and the window starts at firstRow. With
    // firstRow 300 and 250 bars, 340 played gives 40, 280 gives 0 and 600 gives 250.
    const qint64 sent = std::clamp<qint64>(qint64(*played) - live_->firstRow(), 0, qint64(live_->bars().size()));
    replay_->updateExecutionProgress(JsonObject{{u"run_id"_s, *liveStamp_},
                                                {u"history_bars_sent"_s, sent},
                                                {u"slot_held"_s, true},
                                                {u"state"_s, u"RUNNING"_s}});
}

bool ZivProjectPlayback::showReport()
{
    const std::optional<ZivResultReport> &report = results_.report();
    // With no report the replay is emptied and the controller's error, if there is one, becomes
    // the message.
    if (!report) {
        loadedKey_.reset();
        replay_->clearResult();
        message_ = results_.error();
        return true;
    }
    const auto text = [](const std::optional<QString> &value) { return value ? *value : u"null"_s; };
    // The key names what is on show, for example "r1:3:false" for run r1, trial 3, outside
    // validation. An unchanged key means nothing to load, so a replay in progress is not restarted
    // by unrelated changes.
    const QString key = text(results_.selectedRun()) + u':' + text(results_.selectedTrial()) + u':'
                        + (results_.validation() ? u"true"_s : u"false"_s);
    if (key == loadedKey_)
        return false;
    // Stored before loading, so a report that fails is not tried again on every change, only after
    // the selection changes or the key is reset.
    loadedKey_ = key;
    replay_->clearResult();
    try {
        loadReport();
    } catch (const std::exception &) {
        // The exception ends here, because sync runs inside change listeners. The second clear
        // removes whatever was loaded before the failure.
        message_ = quantFailureText(std::current_exception());
        replay_->clearResult();
    }
    return true;
}

// Needs a report to be present, which showReport checks first. It throws on failure and leaves the
// message and the cleanup to that caller.
void ZivProjectPlayback::loadReport()
{
    const ZivResultReport &report = *results_.report();
    // For an optimisation, only the winning trial outside validation has bars to replay. The
    // notice is thrown so that it reaches the user as the message.
    if (report.report().value(u"optimization").isObject()
        && (!report.isWinner(results_.selectedTrial()) || results_.validation()))
        throw StateError(nonWinnerNotice);
    ZivPlaybackData data = ZivPlaybackData::fromReport(report);
    BacktestReplayController::NativeReplay replay;
    replay.instrument = data.bars().empty() ? QString() : resultText(data.bars().front()[ReplayBar::instrumentId]);
    replay.traceTable = report.report().value(u"chart_trace");
    for (const JsonObject &fill : data.fills())
        replay.fills.push_back(replayFill(report.runId(), fill));
    replay.name = report.name();
    const JsonObject metrics = resultMap(report.report().value(u"metrics"));
    replay.summary = ReplayBacktestSummary{resultNumber(metrics.value(u"total_return")),
                                           resultNumber(metrics.value(u"max_drawdown_ratio")), std::nullopt,
                                           int(data.fills().size())};
    replay.performance = data.performance();
    replay.pythonPlot = report.pythonPlots();
    replay.runId = report.runId();
    // Shared with the replay, not copied.
    replay.bars = data.bars();
    replay.log = data.logs();
    for (const auto &[id, value] : report.parametersFor(results_.selectedTrial()))
        replay.parameters.insert(id, value);
    replay_->loadNativeReplay(replay);
    message_.reset();
    replay_->externalStop = [this] { startDetached(stopExecution(), u"stopping the shown run"_s); };
    // This is the report of the run just watched live, so the replay moves to position 1.0 and
    // pauses instead of playing it all again. The live state is dropped, as the report now takes
    // its place.
    if (liveStamp_ && *liveStamp_ == report.created()) {
        replay_->seek(1.0);
        replay_->pause();
        live_.reset();
        // Only a replay that is on screen starts playing by itself.
        liveStamp_.reset();
    } else if (active_) {
        replay_->play();
    }
}

// Needs followRun_ to be set, which sync checks before the call.
bool ZivProjectPlayback::waitForRun(const JsonObject &state)
{
    for (const ZivRunSummary &listed : results_.runs()) {
        if (listed.created() == *followRun_) {
            // Cleared before the selection starts, so later syncs go on to showReport instead of
            // selecting the run again.
            followRun_.reset();
            startDetached(results_.selectRun(listed.id()), u"selecting the followed run"_s);
            return false;
        }
    }
    // With no live window, or none of its bars played yet, there is nothing worth keeping on show.
    // An older result is removed, so it cannot pass for the one awaited.
    if (!live_ || replay_->executionBars() < 1) {
        if (replay_->hasExecutionSnapshot() || replay_->nativeRunId())
            replay_->clearResult();
        // Forgetting the key lets the report load again once the wait is over.
        loadedKey_.reset();
        if (!live_ && liveFailure_ && liveStamp_ == followRun_) {
            // The followed run's window could not be cut: that stays told.
            message_ = liveFailure_;
        } else if (state.value(u"phase") == JsonValue(u"failed"_s)) {
            // The error in the run's record comes first, then the service's last failure, then a
            // general text, so a failed run is never reported without a reason.
            JsonValue failure = state.value(u"error");
            if (failure.isNull() && service_ && service_->lastFailure())
                failure = *service_->lastFailure();
            if (failure.isNull())
                failure = u"未知错误"_s;
            message_ = u"本次回测失败："_s + zivRunFailureText(failure) + u"。未生成本次行情结果；历史记录需手动选择。"_s;
        } else {
            message_ = waitingNotice;
        }
    } else if (service_ && service_->lastFailure()) {
        // Bars already played stay on show here, and the failure is added as a message.
        message_ = *service_->lastFailure();
        // Told once: every later change of the service would log it again.
        if (replay_->executing())
            replay_->executionFailed(*service_->lastFailure());
    }
    return true;
}

} // namespace tavrin
