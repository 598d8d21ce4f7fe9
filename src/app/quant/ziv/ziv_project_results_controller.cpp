/*
 * Keeps one project's run list, shown report and selection in step with a service that can change
 * or still be connecting. Service signals lead through reload() to load(), which filters the index
 * rows, replaces the list and may pass a run to selectRun(); that reads the report and accept()
 * resets the selection to fit it. After each wait a coroutine compares the generations it started
 * with against the current ones and writes nothing if it was overtaken. Changes to the selection
 * end in changed(), which tells the listeners.
 */
#include "app/quant/ziv/ziv_project_results_controller.h"

#include "app/quant/host/quant_failure_text.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/utils/async/detached_task.h"

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The lead of the note on index records a load left unlisted.
const QString kNoticeLead = u"本地运行记录中有 "_s;

// What of the live run, when it changes, changes the list: the run, its
// phase, whether its report is there.
QString liveKey(const std::optional<JsonObject> &live)
{
    if (!live)
        return {};
    // Example: id "r1" in phase "done" gives "r1 done", and "r1 done reported" once the report
    // object is there, so a report arriving without a phase change still alters the key.
    return resultText(live->value(u"id")) + u' ' + resultText(live->value(u"phase"))
           + (live->value(u"report").isObject() ? u" reported"_s : QString());
}

// The project a live run belongs to: its "project" object's project_id,
// else its own "project_id", else its request's projectId.
JsonValue liveProject(const JsonObject &live)
{
    const JsonObject project = resultMap(live.value(u"project"));
    if (project.contains(u"project_id"))
        return project.value(u"project_id");
    if (live.contains(u"project_id"))
        return live.value(u"project_id");
    return resultMap(live.value(u"request")).value(u"projectId");
}

} // namespace

ZivProjectResultsController::ZivProjectResultsController(QString projectId,
                                                         std::shared_ptr<ZivApplicationService> service,
                                                         ZivServiceNotifier *serviceChanges)
    : projectId_(std::move(projectId))
    , fixed_(std::move(service))
    , serviceChanges_(serviceChanges)
{
    if (serviceChanges_) {
        // The connection's context object: destroying it in dispose() ends the connection, so the
        // captured this is not called afterwards.
        bindingScope_ = std::make_unique<QObject>();
        QObject::connect(serviceChanges_, &ZivServiceNotifier::changed, bindingScope_.get(), [this] { serviceChanged(); });
    }
    bind();
    startDetached(refresh(), u"project results load"_s);
}

ZivProjectResultsController::~ZivProjectResultsController()
{
    dispose();
}

std::shared_ptr<ZivApplicationService> ZivProjectResultsController::service() const
{
    // Asked anew on each call, so with a notifier the result can differ before and after a wait.
    // Coroutines therefore hold their own shared pointer to the service they began with.
    return serviceChanges_ ? ZivApplicationBinding::service() : fixed_;
}

void ZivProjectResultsController::bind()
{
    // Replacing the scope destroys the old one and with it the connection to the previous service.
    // This happens even when there is no new service to connect to.
    serviceScope_ = std::make_unique<QObject>();
    const std::shared_ptr<ZivApplicationService> current = service();
    if (!current)
        return;
    // Taken before connecting, so the first change signal reloads only if the live run has really
    // moved on since now.
    liveSeen_ = liveKey(current->liveRun());
    ZivApplicationService *raw = current.get();
    QObject::connect(raw, &ZivApplicationService::changed, serviceScope_.get(), [this, raw] {
        if (disposed_ || service().get() != raw)
            return;
        // A load deferred while the engine connection opened, a new run, a
        // run's end or its report: the list or the live target changed.
        const QString seen = liveKey(raw->liveRun());
        // The end of connecting need not alter the live run's key, so a load put off by load() has
        // to be resumed on this flag alone.
        const bool resume = waitingForConnection_ && !raw->connecting();
        if (!resume && seen == liveSeen_)
            return;
        // Both are updated before reload(), so a further signal with the same key does not start
        // the same load twice.
        liveSeen_ = seen;
        waitingForConnection_ = false;
        reload();
    });
}

void ZivProjectResultsController::reload()
{
    // Automatic reloads in history mode pass false: older rows are counted as unlisted instead of
    // being looked up one at a time on every change of the live run.
    if (historyMode_)
        startDetached(loadHistory(false), u"project results history"_s);
    else
        startDetached(refresh(true), u"project results load"_s);
}

void ZivProjectResultsController::bumpGenerations()
{
    // Overtakes the loads and report reads in flight, since both compare loadGeneration_ after
    // their waits.
    ++loadGeneration_;
    ++selectionGeneration_;
}

void ZivProjectResultsController::serviceChanged()
{
    if (disposed_)
        return;
    bind();
    bumpGenerations();
    // Without a service the list and report go, but selectedRun_ stays, so a load on a later
    // service can open the same run again if it is listed there.
    if (!service()) {
        loading_ = false;
        report_.reset();
        runs_.clear();
        latestRun_.reset();
        changed();
        return;
    }
    reload();
}

QCoro::Task<void> ZivProjectResultsController::refresh(bool force)
{
    (void)force; // every listing reads and verifies the index afresh
    co_await load(Legacy::lookUp);
}

QCoro::Task<void> ZivProjectResultsController::loadHistory(bool indexLegacy)
{
    // Set before the load and not cleared again, so it holds even if this load fails or is put
    // off.
    historyMode_ = true;
    co_await load(indexLegacy ? Legacy::lookUp : Legacy::unlisted);
}

QCoro::Task<void> ZivProjectResultsController::load(Legacy legacy)
{
    const std::shared_ptr<ZivApplicationService> current = service();
    if (disposed_ || !current)
        co_return;
    // No listing is possible yet. Earlier loads are overtaken, and the flag makes the handler in
    // bind() reload once the connection is no longer opening.
    if (current->connecting()) {
        bumpGenerations();
        loading_ = false;
        waitingForConnection_ = true;
        co_return;
    }
    const AliveToken::Watch watch = alive_.watch();
    bumpGenerations();
    const quint64 load = loadGeneration_;
    const quint64 selection = selectionGeneration_;
    // The watch must be tested first: if the controller was destroyed during a wait, the short
    // circuit keeps the members after it from being read.
    const auto stillCurrent = [&] { return !watch.expired() && !disposed_ && load == loadGeneration_; };
    loading_ = true;
    changed();
    try {
        const ZivRunListing listing = co_await current->runRows();
        if (!stillCurrent())
            co_return;
        std::vector<ZivRunSummary> listed;
        std::optional<JsonObject> candidate;
        // Rows the service could not read count from the start: 2 unreadable and 1 row with an
        // error make a notice of 3.
        int unlisted = listing.unreadable;
        for (JsonObject row : listing.rows) {
            try {
                // Rows with another id suffix are passed over without being counted in the notice.
                if (!resultText(row.value(u"id")).endsWith(QStringView(ZivApplicationService::runIdSuffix)))
                    continue;
                // Counted before the project is compared, so the notice can include rows of other
                // projects.
                if (!row.value(u"error").isNull() || row.value(u"unindexed") == JsonValue(true)) {
                    ++unlisted;
                    continue;
                }
                // A row without this key is in the older format. The looked-up row replaces it and
                // then passes the same project and report checks below.
                if (!row.contains(u"has_report")) {
                    if (legacy == Legacy::unlisted) {
                        ++unlisted;
                        continue;
                    }
                    JsonObject checked = co_await current->indexedRow(resultText(row.value(u"id")));
                    if (!stillCurrent())
                        co_return;
                    row = std::move(checked);
                }
                if (row.value(u"project_id") != JsonValue(projectId_))
                    continue;
                // The first matching row in listing order becomes latestRun_, even if it has no
                // report and so stays out of runs_.
                if (!candidate)
                    candidate = row;
                if (row.value(u"has_report") == JsonValue(true))
                    listed.push_back(ZivRunSummary::fromIndex(row));
            } catch (const std::exception &) {
                // One row that fails is counted and the loop goes on, so it does not cost the
                // whole list. An overtaken load still has to stop here.
                if (!stillCurrent())
                    co_return;
                ++unlisted;
            }
        }
        // Members are written only now, after the last row, so a listing that fails midway leaves
        // the previous list in place.
        runs_ = std::move(listed);
        latestRun_ = std::move(candidate);
        notice_ = unlisted == 0 ? std::nullopt
                                : std::optional<QString>(kNoticeLead + QString::number(unlisted)
                                                         + u" 条记录未建立索引或无法验证；可点击刷新历史核验，不会用旧成功结果替代。"_s);
        error_.reset();
        const auto listedRun = [this](const QString &id) {
            return std::any_of(runs_.begin(), runs_.end(), [&](const ZivRunSummary &run) { return run.id() == id; });
        };
        // This service hands over no ready reports: the shown run is the
        // live run of the project or the user's pick.
        if (selection == selectionGeneration_ && selectedRun_ && !listedRun(*selectedRun_)) {
            // selectedRun_ is kept, so a later listing that has the run again can reopen it.
            report_.reset();
            error_ = u"所选记录已不可用，请重新选择运行记录"_s;
        }
        std::optional<QString> target;
        const std::optional<JsonObject> &live = current->liveRun();
        // A live run of this project with a report takes precedence over the user's earlier pick.
        // If it is not listed yet, nothing is opened in this pass.
        if (live && liveProject(*live) == JsonValue(projectId_) && live->value(u"report").isObject()) {
            // By its id: two runs can start within one clock step (a stop
            // and a new play), and then share their time.
            const QString liveId = resultText(live->value(u"id"));
            if (listedRun(liveId))
                target = liveId;
        } else if (!report_ && selectedRun_ && listedRun(*selectedRun_)) {
            target = selectedRun_;
        }
        // A report already shown is not read again, which would reset the trial, fill and slice
        // the user chose.
        if (target && (!report_ || report_->runId() != *target)) {
            co_await selectRun(*target);
            if (watch.expired())
                co_return;
        }
    } catch (const std::exception &) {
        if (stillCurrent())
            error_ = quantFailureText(std::current_exception());
    }
    if (stillCurrent()) {
        loading_ = false;
        changed();
    }
}

QCoro::Task<void> ZivProjectResultsController::selectRun(QString runId)
{
    const std::shared_ptr<ZivApplicationService> current = service();
    if (disposed_ || !current || current->connecting())
        co_return;
    const AliveToken::Watch watch = alive_.watch();
    // Not advanced here, so a pick does not stop a running load, whereas a newer load or service
    // change does overtake the pick.
    const quint64 load = loadGeneration_;
    // Of two picks in quick succession, the second raises this to 2 and the first, holding 1,
    // drops its report whenever it arrives.
    const quint64 pick = ++pickGeneration_;
    const auto stillCurrent = [&] {
        return !watch.expired() && !disposed_ && load == loadGeneration_ && pick == pickGeneration_;
    };
    loading_ = true;
    changed();
    try {
        ZivResultReport read = co_await current->runReport(runId);
        if (!stillCurrent())
            co_return;
        accept(std::move(read));
        error_.reset();
    } catch (const std::exception &) {
        // A failed read only sets the error; the report shown before stays with its selection.
        if (stillCurrent())
            error_ = quantFailureText(std::current_exception());
    }
    if (stillCurrent()) {
        loading_ = false;
        changed();
    }
}

void ZivProjectResultsController::accept(ZivResultReport report)
{
    selectedFill_.reset();
    selectedRun_ = report.runId();
    report_ = std::move(report);
    // Held in a local because selected points into it until the slice is filled below.
    const std::vector<ZivResultTrial> trials = report_->trials();
    const std::optional<ZivResultTrial> winner = report_->winnerTrial();
    const ZivResultTrial *selected = nullptr;
    // The winner is preferred, then the first trial; a report without trials leaves none selected.
    if (winner) {
        selectedTrial_ = winner->trial();
    } else if (!trials.empty()) {
        selectedTrial_ = trials.front().trial();
    } else {
        selectedTrial_.reset();
    }
    for (const ZivResultTrial &trial : trials) {
        if (selectedTrial_ && trial.trial() == *selectedTrial_) {
            selected = &trial;
            break;
        }
    }
    validation_ = false;
    const QStringList dimensions = report_->dimensions();
    // The first two dimensions become the axes. With one dimension there is only an x axis, with
    // none neither.
    xAxis_ = dimensions.isEmpty() ? std::nullopt : std::optional<QString>(dimensions.at(0));
    yAxis_ = dimensions.size() < 2 ? std::nullopt : std::optional<QString>(dimensions.at(1));
    // Each dimension takes the selected trial's value, else its first choice. One with neither
    // gets no entry, which setSlice() matches only to trials that also lack it.
    slice_.clear();
    for (const QString &dimension : dimensions) {
        const QString *value = selected ? selected->parameter(dimension) : nullptr;
        if (value) {
            putSlice(dimension, *value);
        } else {
            const QStringList choices = report_->choices(dimension);
            if (!choices.isEmpty())
                putSlice(dimension, choices.front());
        }
    }
}

void ZivProjectResultsController::selectTrial(const QString &trial)
{
    if (!report_)
        return;
    for (const ZivResultTrial &candidate : report_->trials()) {
        // An id the report does not have changes nothing and tells no listener.
        if (candidate.trial() != trial)
            continue;
        selectedFill_.reset();
        selectedTrial_ = trial;
        validation_ = false;
        // Moves the slice along, axes included, so the trial lies on the slice shown.
        for (const auto &[parameter, value] : candidate.parameters())
            putSlice(parameter, value);
        changed();
        return;
    }
}

void ZivProjectResultsController::selectFill(const QString &fill)
{
    selectedFill_ = fill.isEmpty() ? std::nullopt : std::optional<QString>(fill);
    changed();
}

void ZivProjectResultsController::setMetric(OptimizationMetric metric)
{
    metric_ = metric;
    changed();
}

void ZivProjectResultsController::setValidation(bool validation)
{
    validation_ = validation;
    changed();
}

void ZivProjectResultsController::setSlice(const QString &parameter, const QString &value)
{
    putSlice(parameter, value);
    if (report_) {
        const QStringList dimensions = report_->dimensions();
        std::optional<QString> first;
        bool selectedOnSlice = false;
        for (const ZivResultTrial &trial : report_->trials()) {
            // A trial is on the slice if it agrees on all dimensions but the two axes. With axes a
            // and b and slice c = 3, trials with c = 3 match whatever their a and b.
            const bool onSlice = std::all_of(dimensions.begin(), dimensions.end(), [&](const QString &dimension) {
                if (dimension == xAxis_ || dimension == yAxis_)
                    return true;
                const QString *own = trial.parameter(dimension);
                const QString *held = sliceValue(dimension);
                return own && held ? *own == *held : !own && !held;
            });
            if (!onSlice)
                continue;
            if (!first)
                first = trial.trial();
            if (selectedTrial_ && trial.trial() == *selectedTrial_)
                selectedOnSlice = true;
        }
        // A selected trial still on the slice is kept. Otherwise the first match in report order
        // replaces it, or none if nothing matches.
        if (!selectedOnSlice) {
            selectedTrial_ = first;
            validation_ = false;
        }
    }
    changed();
}

void ZivProjectResultsController::setAxis(bool x, const QString &parameter)
{
    if (x) {
        // Picking the other axis's parameter swaps them: with x = a and y = b, choosing b for x
        // gives x = b and y = a.
        if (yAxis_ == parameter)
            yAxis_ = xAxis_;
        xAxis_ = parameter;
    } else {
        if (xAxis_ == parameter)
            xAxis_ = yAxis_;
        yAxis_ = parameter;
    }
    changed();
}

void ZivProjectResultsController::changed()
{
    if (!disposed_)
        changes_.notify();
}

void ZivProjectResultsController::dispose()
{
    if (disposed_)
        return;
    // Set first, so that changed() and resumed coroutines already see the end. Repeated calls
    // return above, which lets the destructor call this after an explicit dispose().
    disposed_ = true;
    bumpGenerations();
    ++pickGeneration_;
    bindingScope_.reset();
    serviceScope_.reset();
    changes_.close();
    alive_.end();
}

void ZivProjectResultsController::putSlice(const QString &parameter, const QString &value)
{
    // Overwrites in place, so a parameter has at most one entry and keeps its position.
    for (auto &[key, held] : slice_) {
        if (key == parameter) {
            held = value;
            return;
        }
    }
    slice_.emplace_back(parameter, value);
}

const QString *ZivProjectResultsController::sliceValue(const QString &parameter) const
{
    // The pointer leads into slice_ and may dangle once putSlice() appends or accept() clears it.
    for (const auto &[key, value] : slice_) {
        if (key == parameter)
            return &value;
    }
    return nullptr;
}

} // namespace tavrin
