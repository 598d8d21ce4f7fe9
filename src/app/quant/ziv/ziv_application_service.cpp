/*
 * Drives the engine through one shared client, for live signal calls and for one backtest at a
 * time. A backtest freezes its datasets if it names any, may be played bar by bar on a timer, then
 * sends its CSV to the engine, polls it, reads the report page by page and stores it. The state
 * that views read is liveRun_, changed field by field and announced with changed(). Freezing
 * datasets and writing or reading record parts go to background workers on copied values, while
 * the coroutines touch the members. Shutdown sets closing_ first, which refuses new connections
 * and runs.
 */
#include "app/quant/ziv/ziv_application_service.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/native_replay_pnl.h"
#include "app/quant/ziv/pipe_client.h"
#include "app/quant/ziv/ziv_call_failure.h"
#include "app/quant/ziv/ziv_data_bindings.h"
#include "app/quant/ziv/ziv_engine_connection.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_report_tables.h"
#include "app/quant/ziv/ziv_run_failure_text.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QCoroFuture>
#include <QRandomGenerator>
#include <QtConcurrent>

#include <chrono>
#include <exception>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Poll interval of a running engine run.
constexpr auto kPollInterval = 20ms;

// The parameters of a run method (built outside the coroutines, whose
// frames cannot hold brace-initialised temporaries).
JsonObject runParams(const JsonValue &run, const char16_t *key = nullptr, JsonValue value = {})
{
    // A null key leaves just the run handle, and the value argument is then dropped.
    JsonObject params;
    params.insert(QStringLiteral("run"), run);
    if (key)
        params.insert(QStringView(key).toString(), std::move(value));
    return params;
}

// Exchanges two characters throughout a text (its own inverse).
void exchange(QString &text, char16_t a, char16_t b)
{
    // Qt strings share their buffer until one is written to. The non-const data() detaches first,
    // so other holders of the same CSV, such as the recorded input, keep their text unchanged.
    char16_t *c = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        c[i] = c[i] == a ? b : c[i] == b ? a : c[i];
}

JsonObject openParams(const JsonObject &request)
{
    JsonObject params;
    params.insert(QStringLiteral("request"), request);
    return params;
}

// A value or the failure of work done on a background worker.
template <typename T>
struct WorkerOutcome {
    // One of the two is set once the work has returned: the value on success, the exception
    // otherwise.
    std::optional<T> value;
    std::exception_ptr failure;
};

// Runs the function on a background worker; its failure is rethrown here.
// (Callers pass a named function: a lambda made inside a co_await
// expression is destroyed twice by the compiler's coroutines.)
template <typename T>
QCoro::Task<T> onWorker(std::function<T()> work)
{
    // The catch inside the worker turns whatever is thrown into a plain value, which crosses back
    // to the awaiting coroutine with the result.
    std::function<WorkerOutcome<T>()> guarded = [work = std::move(work)] {
        WorkerOutcome<T> out;
        try {
            out.value.emplace(work());
        } catch (...) {
            out.failure = std::current_exception();
        }
        return out;
    };
    QFuture<WorkerOutcome<T>> future = QtConcurrent::run(std::move(guarded));
    const WorkerOutcome<T> outcome = co_await future;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return *outcome.value;
}

// Collects the file entries of separately written record parts into the one object that indexRun
// puts in the row.
void merge(JsonObject &into, const JsonObject &from)
{
    for (const JsonMember &member : from)
        into.insert(member.key, member.value);
}

// What a run's record begins with: the request as the result readers take
// it, with the identity of the strategy it ran, and the frozen input.
ZivRunStore::Parts startParts(const JsonObject &request, const JsonObject &input)
{
    // The digest covers the strategy alone, so two requests that differ only in another field,
    // such as the revision, get the same semantic_id.
    const JsonValue strategy = request.value(u"strategy");
    JsonObject stored{{u"semantic_id"_s, quantDigest(strategy)},
                      {u"project_id"_s, request.value(u"projectId")},
                      {u"revision"_s, request.value(u"revision")},
                      {u"desk_strategy"_s, strategy},
                      {u"engine_request"_s, request}};
    return {{u"request"_s, Json::compact(stored)}, {u"input"_s, Json::compact(input)}};
}

// The engine's report read and, with a folder, stored beside the record's
// start: the report as the engine wrote it, its account frames and the
// (empty) Python logs of an engine strategy.
struct StoredReport {
    JsonObject report; // as the engine wrote it
    JsonObject files;
};

// The report read, and with a folder its frames and logs written (the
// report's own text is written beside this, on another worker).
StoredReport readReport(const QString &directory, const QString &runId, const QByteArray &text, qsizetype bound)
{
    // Checked on the raw bytes, before any parsing. backtestInTurn recognises this exact code and
    // replaces it with readable text, so the string must stay the same in both places.
    if (text.size() > bound)
        throw StateError(u"response_quota"_s);
    const JsonObject report = zivJson(QString::fromUtf8(text), bound);
    StoredReport stored;
    // An empty folder means there is no store: nothing is written and files stays empty.
    if (!directory.isEmpty()) {
        const JsonObject frames{{u"frames"_s, report.value(u"frames")}};
        const JsonObject logs{{u"logs"_s, JsonArray()}, {u"plots"_s, JsonObject()}};
        stored.files = ZivRunStore::writeParts(
            directory, runId, {{u"frames"_s, Json::compact(frames)}, {u"logs"_s, Json::compact(logs)}}, bound);
    }
    stored.report = report;
    return stored;
}

} // namespace

ZivApplicationService::ZivApplicationService(ZivBundleLayout layout, JsonObject manifest, ZivRunStorage storage)
    : layout_(std::move(layout))
    , manifest_(std::move(manifest))
    , storage_(std::move(storage))
{
    // Without a host directory there is no store. Runs still work but leave no record: indexRun
    // does nothing, runRows returns an empty listing and a lookup by run id fails.
    if (storage_.hostDirectory.isEmpty())
        return;
    store_.emplace(storage_.hostDirectory + u"/engine-runs"_s);
    // A run still "running" in the index belonged to a process that ended
    // during it: it failed there.
    for (JsonObject row : store_->rows()) {
        if (row.value(u"phase") != JsonValue(u"running"_s))
            continue;
        row.insert(u"phase"_s, u"failed"_s);
        row.insert(u"error"_s, u"运行在终端退出时中断"_s);
        row.insert(u"has_report"_s, false);
        store_->commit(row);
    }
}

// Gives the object a shared_ptr owner from the start. The coroutines call shared_from_this, which
// throws on an object without such an owner.
std::shared_ptr<ZivApplicationService> ZivApplicationService::create(ZivBundleLayout layout, JsonObject manifest,
                                                                     ZivRunStorage storage)
{
    return std::shared_ptr<ZivApplicationService>(
        new ZivApplicationService(std::move(layout), std::move(manifest), std::move(storage)));
}

// Callers that arrive during an attempt join it instead of opening a second client. Once an
// attempt has finished, the next call starts a new one, which returns at once from open() if the
// client is still live.
QCoro::Task<void> ZivApplicationService::connect()
{
    const auto self = shared_from_this();
    if (closing_)
        throw StateError(u"引擎服务正在退出"_s);
    if (!connecting_ || connecting_->isFinished()) {
        connecting_.emplace(open());
        emit changed();
    }
    // The local copy keeps this attempt joinable even if connecting_ is given a new one while this
    // coroutine waits.
    const SharedOperation<void> start = *connecting_;
    std::exception_ptr failure;
    try {
        co_await start.join();
    } catch (...) {
        // Held back so that changed() goes out for a failed attempt too, before the caller gets
        // the exception.
        failure = std::current_exception();
    }
    emit changed();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ZivApplicationService::open()
{
    const auto self = shared_from_this();
    if (client_ && !client_->closed())
        co_return;
    // client_ is emptied before the await, so code that runs while the old client closes finds no
    // client rather than one being closed.
    if (std::shared_ptr<ManagedClient> old = std::exchange(client_, nullptr))
        co_await old->close();
    ZivEngineConnection connection =
        co_await connectZivEngine(layout_, manifest_, u"incompatible engine capabilities"_s);
    // signalRpc judges the engine by this list, so it is rebuilt from the new hello. A hello
    // without a capabilities array leaves it empty, and the next signals.open is then refused.
    capabilities_.clear();
    if (connection.hello.value(u"capabilities").isArray()) {
        for (const JsonValue &token : connection.hello.value(u"capabilities").asArray())
            capabilities_.append(token.toString());
    }
    // Shutdown may have begun while the connection was being made. The new client is then closed
    // here and not stored.
    if (closing_) {
        co_await closeZivClientQuietly(std::move(connection.client));
        throw StateError(u"引擎服务正在退出"_s);
    }
    client_ = std::make_shared<ManagedClient>(std::move(connection.client));
}

QCoro::Task<JsonObject> ZivApplicationService::signalRpc(QString method, JsonObject params)
{
    const auto self = shared_from_this();
    static const QStringList methods = {u"signals.open"_s, u"signals.indicator"_s, u"signals.advance"_s,
                                        u"signals.advance_multi"_s, u"signals.close"_s};
    // Limits this entry to the signal methods, so a backtest call cannot bypass the one-run rule
    // of startRun.
    if (!methods.contains(method))
        throw ArgumentError(method, u"method"_s);
    // The parameters are written out and parsed again under a bound of 4194304 before any
    // connection is made, so parameters that fail here open none.
    JsonObject checked = zivJson(QString::fromUtf8(Json::compact(params)), 4194304);
    // signals.open goes through connect even with a live client, so the capability check is made
    // as a session begins. The other methods come here only when there is no live client.
    if (method == u"signals.open" || !client_ || client_->closed()) {
        co_await connect();
        const auto lacks = [this](const QString &token) { return !capabilities_.contains(token); };
        if (lacks(u"signals.external-account/1"_s))
            throw StateError(u"当前内置引擎尚未提供实时规则执行，请更新完整应用"_s);
        if (method == u"signals.indicator" && lacks(u"signals.indicators/1"_s))
            throw StateError(u"当前内置引擎尚未提供 Python 实盘指标，请更新完整应用"_s);
        if (method == u"signals.advance_multi" && lacks(u"signals.multisource/1"_s))
            throw StateError(u"当前内置引擎尚未提供多周期及实时报价执行，请更新完整应用"_s);
    }
    if (!client_)
        throw StateError(u"disconnected"_s);
    // The local pointer keeps this client alive for the whole call, even if client_ is replaced
    // meanwhile.
    const std::shared_ptr<ManagedClient> client = client_;
    co_return co_await client->call(std::move(method), std::move(checked));
}

// Writes one field of the run the views read, starting an empty run if there is none. It emits
// nothing itself: callers set the fields that belong together and then emit changed().
void ZivApplicationService::setRun(const QString &key, JsonValue value)
{
    if (!liveRun_)
        liveRun_ = JsonObject();
    liveRun_->insert(key, std::move(value));
}

QCoro::Task<JsonObject> ZivApplicationService::runBacktest(JsonObject request, JsonObject input, JsonObject run)
{
    return startRun(std::move(request), std::move(input), std::move(run), std::nullopt, std::nullopt, false);
}

QCoro::Task<JsonObject> ZivApplicationService::playBacktest(JsonObject request, JsonObject input, JsonObject run)
{
    return startRun(std::move(request), std::move(input), std::move(run), std::nullopt, std::nullopt, true);
}

QCoro::Task<JsonObject> ZivApplicationService::runDatasetBacktest(JsonObject request, QString datasetId,
                                                                  std::optional<JsonObject> range, JsonObject run,
                                                                  bool played)
{
    if (!storage_.datasets)
        throw StateError(u"数据集服务未就绪"_s);
    // The input goes in empty, because backtestInTurn builds it from the frozen datasets when a
    // dataset id is given.
    return startRun(std::move(request), JsonObject(), std::move(run), std::move(datasetId), std::move(range), played);
}

// This is not a coroutine, so both refusals are thrown straight from the call and not through the
// returned task. The run is kept in running_, where stop and shutdown join it besides this caller.
QCoro::Task<JsonObject> ZivApplicationService::startRun(JsonObject request, JsonObject input, JsonObject run,
                                                        std::optional<QString> datasetId,
                                                        std::optional<JsonObject> range, bool played)
{
    // Refused at the call, before any work exists.
    if (closing_)
        throw StateError(u"引擎服务正在退出"_s);
    if (running_ && !running_->isFinished())
        throw StateError(u"已有回测正在运行，请先停止"_s);
    running_.emplace(backtestInTurn(std::move(request), std::move(input), std::move(run), std::move(datasetId),
                                    std::move(range), played));
    return running_->join();
}

QString ZivApplicationService::newRunId() const
{
    // Joins the clock time in milliseconds times 1000, a random number from 0 to 2147483646 and
    // the fixed suffix. At 1700000000000 ms with 42 drawn, the id is "run:1700000000000000:42" and
    // the suffix. The random part makes a clash unlikely for runs started in the same millisecond.
    return u"run:"_s + QString::number(Clock::current().nowMs() * 1000) + u':'
           + QString::number(QRandomGenerator::system()->bounded(2147483647)) + QString::fromUtf16(runIdSuffix);
}

// Builds the index row from liveRun_ as it stands, so the phase and error must be set before the
// call. With no stored report, metrics is an empty object and optimized is false.
void ZivApplicationService::indexRun(const JsonObject &files, bool hasReport, const JsonObject *stored)
{
    if (!store_ || !liveRun_)
        return;
    const JsonObject &run = *liveRun_;
    const JsonObject report = stored ? *stored : JsonObject();
    const JsonValue engineRequest = run.value(u"request");
    JsonObject row{{u"id"_s, run.value(u"id")},
                   {u"project_id"_s, engineRequest.toObject().value(u"projectId")},
                   {u"created"_s, run.value(u"created")},
                   {u"revision"_s, resultText(engineRequest.toObject().value(u"revision"))},
                   {u"name"_s, run.value(u"name")},
                   {u"phase"_s, run.value(u"phase")},
                   {u"optimized"_s, report.contains(u"optimization")},
                   {u"metrics"_s, report.value(u"metrics").isObject() ? report.value(u"metrics") : JsonValue(JsonObject())},
                   {u"error"_s, run.value(u"error")},
                   {u"has_report"_s, hasReport},
                   {u"files"_s, files}};
    store_->commit(row);
}

QCoro::Task<JsonObject> ZivApplicationService::backtestInTurn(JsonObject request, JsonObject input, JsonObject run,
                                                              std::optional<QString> datasetId,
                                                              std::optional<JsonObject> range, bool played)
{
    // Keeps the service alive across the suspensions below, even if its last outside owner lets
    // go.
    const auto self = shared_from_this();
    // Cleared at the start, so a stop meant for the previous run does not end this one.
    stopRequested_ = false;
    // An earlier run's failure is not this run's.
    lastFailure_.reset();
    const QString runId = newRunId();
    liveRun_ = std::move(run);
    setRun(u"id"_s, runId);
    setRun(u"created"_s, Clock::current().now().toString(Qt::ISODateWithMs));
    setRun(u"request"_s, request);
    setRun(u"phase"_s, u"running"_s);
    setRun(u"stop_requested"_s, false);
    setRun(u"error"_s, JsonValue());
    emit changed();
    // Taken as locals because the worker functions below capture copies and must not reach into
    // the service from another thread.
    const QString directory = store_ ? store_->directory() : QString();
    const qsizetype bound = storage_.recordBound;
    JsonObject files;
    std::exception_ptr failure;
    try {
        if (datasetId) {
            // The store names frozen inputs by the host's run id form, which
            // is the engine run's id without its suffix.
            const QString frozenId = runId.chopped(QStringView(runIdSuffix).size());
            const QuantDatasetSnapshot snapshot = co_await storage_.datasets->freezeRun(*datasetId, frozenId, range);
            const std::function<JsonObject()> freeze = [snapshot] { return zivFrozenStream(snapshot, u"main"_s); };
            const JsonObject mainStream = co_await onWorker(freeze);
            // Each dataset the bars nodes bind beside the main one, frozen
            // over the same range as a file of its own.
            const std::vector<ZivBoundStream> bindings = zivBoundStreams(request);
            std::vector<JsonObject> bound;
            for (qsizetype i = 0; i < qsizetype(bindings.size()); ++i) {
                const ZivBoundStream &binding = bindings[size_t(i)];
                // Read afresh for each binding, because the list may have changed during the
                // awaits of the previous one.
                const JsonArray listed = storage_.datasets->items();
                if (std::none_of(listed.begin(), listed.end(), [&](const JsonValue &item) {
                        return item.toObject().value(u"dataset_id") == JsonValue(binding.dataset);
                    }))
                    throw StateError(u"数据集不存在"_s);
                const QuantDatasetSnapshot frozen =
                    co_await storage_.datasets->freezeRun(binding.dataset, zivBoundFrozenId(frozenId, i), range);
                const std::function<JsonObject()> freezeBound = [frozen, id = binding.id] {
                    return zivFrozenStream(frozen, id);
                };
                bound.push_back(co_await onWorker(freezeBound));
                // Checked right after each stream is frozen, so a binding that fails here ends the
                // run before the engine is asked for anything.
                zivRequireCoverage(binding, bound.back(), mainStream);
            }
            input = zivRunInput(mainStream, std::move(bound));
        }
        setRun(u"input"_s, input);
        // The record's start is written while the engine runs.
        std::optional<SharedOperation<JsonObject>> started;
        if (store_) {
            const std::function<JsonObject()> write = [directory, runId, request, input, bound] {
                return ZivRunStore::writeParts(directory, runId, startParts(request, input), bound);
            };
            started.emplace(onWorker(write));
            // Commits a first row with phase "running" and no files. If the process ends before a
            // later commit, the constructor finds this row at the next start and marks it failed.
            indexRun(files, false);
        }
        // An optimisation's input holds its "training" part and may hold
        // the "validation" part its winner is run on again.
        const JsonValue training = input.value(u"training");
        QString csv = zivMainStream(training.isObject() ? training.asObject() : input).value(u"csv").toString();
        // A run on one shared cash sends every instrument's stream.
        const JsonArray required = request.value(u"requiredCapabilities").toArray();
        // Stays empty unless the run trades on shared cash, which sends every side stream, or has
        // bound bars nodes, which send just the streams they name.
        std::vector<std::pair<QString, QString>> sideStreams;
        if (std::find(required.begin(), required.end(), JsonValue(QString::fromUtf16(kZivSharedCashProfile)))
            != required.end()) {
            sideStreams = zivSideStreams(training.isObject() ? training.asObject() : input);
        } else if (const std::vector<ZivBoundStream> bindings = zivBoundStreams(request); !bindings.empty()) {
            // The streams the bars nodes bind, and no other: a search's from
            // its training part, and its validation part's as the
            // validation bars' ("validation.data.N").
            const auto bound = [&](const JsonObject &part, const QString &prefix) {
                for (auto &stream : zivSideStreams(part)) {
                    // The filter compares the bare id and the prefix is added afterwards. A
                    // validation stream "data.1" thus matches the binding "data.1" and is sent as
                    // "validation.data.1".
                    if (std::any_of(bindings.begin(), bindings.end(),
                                    [&](const ZivBoundStream &binding) { return binding.id == stream.first; }))
                        sideStreams.emplace_back(prefix + stream.first, std::move(stream.second));
                }
            };
            bound(training.isObject() ? training.asObject() : input, QString());
            if (input.value(u"validation").isObject())
                bound(input.value(u"validation").asObject(), u"validation."_s);
        }
        const JsonValue validation = input.value(u"validation");
        QString validationCsv =
            validation.isObject() ? zivMainStream(validation.asObject()).value(u"csv").toString() : QString();
        // Minus one lets the engine run to the end; zero or more is sent as the bar count to stop
        // after.
        qsizetype stopAfter = -1;
        if (played) {
            // Counts the lines after the first, with or without a final line break. A header and 3
            // rows hold 3 breaks, or 4 less 1 when the text ends in one, so both give 3. An empty
            // CSV gives 0.
            const qsizetype total = std::max<qsizetype>(0, csv.count(u'\n') - (csv.endsWith(u'\n') ? 1 : 0));
            const qsizetype barsPlayed = co_await play(total);
            // A play stopped at bar 3 of 10 makes the engine stop after 3, so the report covers
            // what was shown. A play that reached all 10 leaves -1.
            if (barsPlayed < total)
                stopAfter = barsPlayed;
            setRun(u"phase"_s, u"running"_s);
            emit changed();
        }
        // The request is given up here; the live run and the function writing the record's start
        // already hold their own copies.
        const QByteArray text =
            co_await runOnEngine(std::move(request), std::move(csv), std::move(validationCsv), std::move(sideStreams), stopAfter);
        // The report's text is written while it is read.
        std::optional<SharedOperation<JsonObject>> reportWritten;
        if (store_) {
            const std::function<JsonObject()> write = [directory, runId, text, bound] {
                return ZivRunStore::writeParts(directory, runId, {{u"report"_s, text}}, bound);
            };
            reportWritten.emplace(onWorker(write));
        }
        const std::function<StoredReport()> read = [directory, runId, text, bound] {
            return readReport(directory, runId, text, bound);
        };
        StoredReport stored = co_await onWorker(read);
        // Both writes are joined before the run is indexed. A failed write thus becomes the run's
        // failure, and the row that claims a report also names the files that verify and readParts
        // look up through it.
        if (started)
            merge(files, co_await started->join());
        if (reportWritten)
            merge(files, co_await reportWritten->join());
        merge(files, stored.files);
        // Stored and indexed first; then the tables are expanded for the
        // views (the live run's report is that form).
        setRun(u"phase"_s, stored.report.value(u"status"));
        // Metrics and the optimized flag come from the report as the engine wrote it, not from the
        // expanded form made below.
        indexRun(files, true, &stored.report);
        emit changed();
        const std::function<JsonObject()> expand = [report = stored.report] { return zivReadableReport(report); };
        const JsonObject readable = co_await onWorker(expand);
        setRun(u"report"_s, readable);
        emit changed();
        co_return readable;
    } catch (const ZivCallFailure &refused) {
        // The engine refused a call of the run: the trader reads what the
        // refusal means and the field it names.
        failure = std::make_exception_ptr(StateError(zivEngineRefusalText(refused.code(), refused.path())));
    } catch (...) {
        failure = std::current_exception();
    }
    // The record's own bound fails as the engine's report bound does.
    if (quantFailureText(failure) == u"Bad state: response_quota")
        failure = std::make_exception_ptr(StateError(zivRunFailureText(u"response_quota"_s)));
    // The same text goes to lastFailure_, the live run and the index row, so they agree on why the
    // run failed.
    const QString text = quantFailureText(failure);
    lastFailure_ = text;
    setRun(u"phase"_s, u"failed"_s);
    setRun(u"error"_s, text);
    try {
        indexRun(files, false);
    } catch (const std::exception &) {
        // The run's failure is what its caller hears; the index keeps
        // "running", which the next start reads as interrupted.
    }
    emit changed();
    // Whoever joined the run gets this exception, with engine refusals and the quota code already
    // replaced by StateErrors with readable text.
    std::rethrow_exception(failure);
}

// Counts the bars up before the engine starts and returns how many were reached. It waits on
// playEnd_, which endPlay finishes at the last bar or on a stop; a pause leaves it waiting.
QCoro::Task<qsizetype> ZivApplicationService::play(qsizetype total)
{
    const auto self = shared_from_this();
    barsPlayed_ = 0;
    barsTotal_ = total;
    setRun(u"phase"_s, u"playing"_s);
    setRun(u"bars_played"_s, qint64(0));
    setRun(u"bars_total"_s, qint64(total));
    playEnd_ = std::make_shared<QPromise<void>>();
    playEnd_->start();
    // Taken before endPlay can run, because endPlay empties playEnd_.
    QFuture<void> end = playEnd_->future();
    // A stop that came while datasets were being frozen found no play to end, so the flag is read
    // here. With no bars, advanceLive would return early at every tick and the wait would not end.
    if (total == 0 || stopRequested_) {
        endPlay();
    } else {
        liveActive_ = true;
        armLive();
    }
    emit changed();
    co_await end;
    co_return barsPlayed_;
}

void ZivApplicationService::armLive()
{
    // Integer milliseconds per bar: speed 1 ticks every 1000 ms and speed 20 every 50 ms.
    liveTimer_ = Clock::current().repeating(std::chrono::milliseconds(1000 / liveSpeed_), [this] { advanceLive(); });
}

void ZivApplicationService::advanceLive()
{
    // Serves both the timer and stepLive. Without the guard, a step outside a play would count
    // bars for a run that is not playing, or push bars_played past the total.
    if (!playEnd_ || barsPlayed_ >= barsTotal_)
        return;
    ++barsPlayed_;
    setRun(u"bars_played"_s, qint64(barsPlayed_));
    if (barsPlayed_ >= barsTotal_)
        endPlay();
    emit changed();
}

// May be called repeatedly. The exchange takes the promise out, so it is finished once, and a
// later call just clears the flag and the timer. stop relies on this for runs that are not played.
void ZivApplicationService::endPlay()
{
    liveActive_ = false;
    liveTimer_.cancel();
    if (const std::shared_ptr<QPromise<void>> end = std::exchange(playEnd_, nullptr))
        end->finish();
}

// Follows a fixed order of calls for one engine run: open, append the CSV pieces, start, poll
// until the state leaves "running", read the report's pages, close. The result is the report as
// UTF-8 bytes.
QCoro::Task<QByteArray> ZivApplicationService::runOnEngine(JsonObject request, QString csv, QString validationCsv,
                                                           std::vector<std::pair<QString, QString>> sideStreams,
                                                           qsizetype stopAfter)
{
    const auto self = shared_from_this();
    co_await connect();
    // Every call of this run goes to the client that opened it, even if client_ is replaced
    // meanwhile.
    const std::shared_ptr<ManagedClient> client = client_;
    const JsonObject opened = co_await client->call(u"backtest.open"_s, openParams(request));
    const JsonValue run = opened.value(u"run");
    // The CSV with its line breaks and "|" exchanged, and the report's pages
    // with their quotes exchanged: neither then needs an escape per line or
    // per quote on the wire (the engine's README).
    exchange(csv, u'\n', u'|');
    // mid shortens the last piece, so the pieces join to the exact text. Were csvPiece 4, ten
    // characters would go as 4, 4 and 2. An empty CSV sends no append.
    for (qsizetype offset = 0; offset < csv.size(); offset += csvPiece)
        co_await client->call(u"backtest.append"_s, runParams(run, u"csv_swapped", csv.mid(offset, csvPiece)));
    // Drops the text once it is sent instead of holding it through the polling.
    csv.clear();
    exchange(validationCsv, u'\n', u'|');
    // Pieces sent without a stream name are the main bars; the validation and side streams name
    // theirs.
    for (qsizetype offset = 0; offset < validationCsv.size(); offset += csvPiece) {
        JsonObject params = runParams(run, u"csv_swapped", validationCsv.mid(offset, csvPiece));
        params.insert(u"stream"_s, u"validation"_s);
        co_await client->call(u"backtest.append"_s, params);
    }
    validationCsv.clear();
    for (auto &[id, streamCsv] : sideStreams) {
        exchange(streamCsv, u'\n', u'|');
        for (qsizetype offset = 0; offset < streamCsv.size(); offset += csvPiece) {
            JsonObject params = runParams(run, u"csv_swapped", streamCsv.mid(offset, csvPiece));
            params.insert(u"stream"_s, id);
            co_await client->call(u"backtest.append"_s, params);
        }
        streamCsv.clear();
    }
    // Chosen outside the await: GCC 12 destroys a conditional's temporary
    // twice when it stands inside a co_await.
    JsonObject startParams = runParams(run);
    // Zero counts as a limit: it is a play stopped before its first bar. With -1 the field is left
    // out.
    if (stopAfter >= 0)
        startParams = runParams(run, u"stop_after", QString::number(stopAfter));
    co_await client->call(u"backtest.start"_s, std::move(startParams));
    // Keeps the cancel to a single call, although several polls may still answer "running" after
    // it.
    bool cancelSent = false;
    JsonObject polled;
    for (;;) {
        polled = co_await client->call(u"backtest.poll"_s, runParams(run));
        if (polled.value(u"state") != JsonValue(u"running"_s))
            break;
        // A played run that was stopped already ends at its bar.
        if (stopRequested_ && !cancelSent && stopAfter < 0) {
            co_await client->call(u"backtest.cancel"_s, runParams(run));
            cancelSent = true;
            // Polls again at once, without the delay, to see whether the cancel has taken effect.
            continue;
        }
        co_await Clock::current().delay(std::chrono::duration_cast<std::chrono::milliseconds>(kPollInterval));
    }
    // Only "failed" ends without a report; any other state, also one reached after a cancel, goes
    // on to the pages. The run is closed before the throw, so the engine does not keep it open.
    if (polled.value(u"state") == JsonValue(u"failed"_s)) {
        co_await client->call(u"backtest.close"_s, runParams(run));
        throw StateError(zivEngineRefusalText(resultText(polled.value(u"code")), resultText(polled.value(u"path"))));
    }
    QByteArray text;
    // The first offset is the text "0". After that the engine's next_offset is sent back as
    // received, and null marks the last page.
    JsonValue offset = JsonValue(QStringLiteral("0"));
    while (!offset.isNull()) {
        JsonObject params = runParams(run, u"offset", offset);
        params.insert(u"encoding"_s, u"swapped"_s);
        const JsonObject page = co_await client->call(u"backtest.page"_s, params);
        QString part = page.value(u"text").toString();
        exchange(part, u'"', u'\'');
        text += part.toUtf8();
        offset = page.value(u"next_offset");
    }
    // Comes after the last page, because the pages are asked for through this run handle.
    co_await client->call(u"backtest.close"_s, runParams(run));
    co_return text;
}

QCoro::Task<ZivRunListing> ZivApplicationService::runRows()
{
    const auto self = shared_from_this();
    if (!store_)
        co_return ZivRunListing();
    const QString directory = store_->directory();
    const qsizetype bound = storage_.recordBound;
    ZivRunListing listing;
    listing.unreadable = store_->setAside();
    // Works on a copy of the rows. A row that claims a report but fails the file check is marked
    // "unindexed" and kept in the listing; rows without a report pass unchecked.
    const std::function<QList<JsonObject>()> verify = [directory, bound, rows = store_->rows()]() mutable {
        for (JsonObject &row : rows) {
            if (row.value(u"has_report") == JsonValue(true) && !ZivRunStore::verify(directory, row, bound))
                row.insert(u"unindexed"_s, true);
        }
        return rows;
    };
    listing.rows = co_await onWorker(verify);
    co_return listing;
}

QCoro::Task<JsonObject> ZivApplicationService::indexedRow(QString runId)
{
    const auto self = shared_from_this();
    const std::optional<JsonObject> row = store_ ? store_->row(runId) : std::nullopt;
    if (!row)
        throw StateError(u"运行记录不存在"_s);
    const QString directory = store_->directory();
    const qsizetype bound = storage_.recordBound;
    const std::function<JsonObject()> check = [directory, bound, row = *row]() mutable {
        // Recomputes has_report from the files instead of relying on the row's flag. The list is
        // looked at first, so a run that recorded no report needs no file check. Only the returned
        // copy changes, not the index.
        const bool reported = row.value(u"files").toObject().contains(u"report") && ZivRunStore::verify(directory, row, bound);
        row.insert(u"has_report"_s, reported);
        return row;
    };
    co_return co_await onWorker(check);
}

QCoro::Task<ZivResultReport> ZivApplicationService::runReport(QString runId)
{
    const auto self = shared_from_this();
    const std::optional<JsonObject> row = store_ ? store_->row(runId) : std::nullopt;
    if (!row)
        throw StateError(u"运行记录不存在"_s);
    // Separates a known run that has no report, such as a failed one, from the unknown id refused
    // above.
    if (row->value(u"has_report") != JsonValue(true))
        throw StateError(u"运行尚未生成报告"_s);
    const QString directory = store_->directory();
    const qsizetype bound = storage_.recordBound;
    const std::function<ZivResultReport()> read = [directory, bound, row = *row] {
        JsonObject parts;
        for (auto &[name, part] : ZivRunStore::readParts(directory, row, bound))
            parts.insert(name, std::move(part));
        // The record holds the report as the engine wrote it, so its tables are expanded on each
        // reading, as backtestInTurn does for the live run.
        const JsonObject report = zivReadableReport(parts.value(u"report").toObject());
        const JsonObject logs = parts.value(u"logs").toObject();
        const QString id = row.value(u"id").toString();
        return ZivResultReport(ZivNativeReplay(id, resultText(report.value(u"status")), report.value(u"frames").toArray()),
                               report, parts.value(u"request").toObject(), parts.value(u"input").toObject(),
                               logs.value(u"logs").toArray(), logs.value(u"plots").toObject(), id,
                               resultText(row.value(u"created")), resultText(row.value(u"name")));
    };
    co_return co_await onWorker(read);
}

// Returns once the run has ended, whether it succeeded or failed, and not as soon as the stop is
// requested.
QCoro::Task<void> ZivApplicationService::stop()
{
    const auto self = shared_from_this();
    if (!running_ || running_->isFinished()) {
        if (liveActive_) {
            liveActive_ = false;
            emit changed();
        }
        co_return;
    }
    // Read in two places: play checks it on entry, and the engine loop checks it between polls to
    // send the cancel.
    stopRequested_ = true;
    setRun(u"stop_requested"_s, true);
    // A played run ends its play at the bar it reached.
    endPlay();
    emit changed();
    const SharedOperation<JsonObject> work = *running_;
    try {
        co_await work.join();
    } catch (const std::exception &) {
        // The run's own caller hears of its failure.
    }
}

void ZivApplicationService::pauseLive()
{
    // playEnd_ is left alone, so the run goes on waiting in play until it is resumed, stepped to
    // its last bar or stopped.
    if (liveActive_) {
        liveActive_ = false;
        liveTimer_.cancel();
        emit changed();
    }
}

void ZivApplicationService::resumeLive()
{
    // playEnd_ is set just while a play is waiting, so resuming before or after one does nothing.
    if (!liveActive_ && playEnd_) {
        liveActive_ = true;
        armLive();
        emit changed();
    }
}

void ZivApplicationService::stepLive()
{
    // Pausing first keeps the timer from adding bars beside the step. Stepping onto the last bar
    // ends the play, and the engine run begins.
    pauseLive();
    advanceLive();
}

void ZivApplicationService::speedLive(int speed)
{
    // The accepted speeds divide 1000 evenly, giving 1000, 500, 200, 100 and 50 ms. Zero must not
    // pass, since armLive divides by the speed.
    if (speed != 1 && speed != 2 && speed != 5 && speed != 10 && speed != 20)
        return;
    if (liveSpeed_ != speed) {
        liveSpeed_ = speed;
        // A running timer has the old interval, so it is armed again. While paused, the new speed
        // takes effect at the next resume.
        if (liveActive_)
            armLive();
        emit changed();
    }
}

QCoro::Task<void> ZivApplicationService::shutdown()
{
    const auto self = shared_from_this();
    // Set first, so connect and startRun refuse from here on. A run that has not yet connected
    // fails in connect, and stop below waits for that end as for any other.
    closing_ = true;
    // An attempt under way is waited for, so that client_ is settled before it is closed below.
    // Its failure does not hinder the shutdown.
    if (connecting_) {
        const SharedOperation<void> start = *connecting_;
        try {
            co_await start.join();
        } catch (const std::exception &) {
        }
    }
    try {
        co_await stop();
    } catch (const std::exception &) {
    }
    // Closed after stop, so that a run being cancelled can still poll, read its pages and close on
    // this client.
    if (client_)
        co_await client_->close();
    if (running_) {
        const SharedOperation<JsonObject> work = *running_;
        try {
            co_await work.join();
        } catch (const std::exception &) {
        }
    }
    emit changed();
}

} // namespace tavrin
