/*
 * Takes each engine run from a request to a paged report, one call per step. A run opens in the
 * Receiving state, gathers CSV text in pieces, and is then parsed, checked and handed to a worker
 * thread of its own, while later calls watch it, read its report or stop it. Two locks are in
 * play: the registry's guards the table of runs and the id counter, and each run's own guards the
 * state and the result its worker publishes. Each call holds a shared pointer to its run, so a run
 * closed meanwhile lives until that call returns.
 */
#include "quant_engine/strategy/run_registry.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/data_bindings.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/optimization_run.h"
#include "quant_engine/strategy/shared_cash_run.h"
#include "quant_engine/strategy/strategy_model.h"

#include <algorithm>
#include <thread>

namespace tavrin {

namespace {

// Exchanges two characters throughout a text (its own inverse).
void exchange(QString &text, qsizetype from, char16_t a, char16_t b)
{
    // data() detaches the string first, so no other copy of the text changes. Both characters are
    // handled in one pass, since two replacements in a row would turn them all into one: "a\nb|c"
    // becomes "a|b\nc".
    char16_t *c = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = from, n = text.size(); i < n; ++i)
        c[i] = c[i] == a ? b : c[i] == b ? a : c[i];
}

using namespace Qt::StringLiterals;

const QString kRun = u"run"_s;

// The path names the parameter at fault in the client's terms. As this never returns, code after a
// call may rely on the tested condition.
[[noreturn]] void refuse(const char *code, const QString &path)
{
    throw EngineFailure(QString::fromLatin1(code), path);
}

} // namespace

// Calls fill the fields before the mutex while the run is Receiving, and the worker then reads
// them without a lock. The runs built on the model and bars keep references to them, so these must
// stay in place until the worker has ended.
struct EngineRun {
    enum class State { Receiving, Running, Completed, Cancelled, Failed };

    std::optional<StrategyModel> model;
    QString csv;
    QString validationCsv;
    std::optional<FrozenBars> bars;
    std::optional<FrozenBars> validation;
    // A shared-cash run: its streams besides "main", in the order of their
    // first piece, with their CSV until the start and then their bars.
    bool sharedCash = false;
    std::vector<std::pair<QString, QString>> streamCsv;
    // sharedRun is given pointers to these bars, so nothing may be added once it is built.
    std::vector<std::pair<QString, FrozenBars>> streams;
    std::optional<SharedCashRun> sharedRun;
    // A run whose bars nodes read other streams ("data.N"; a search's
    // validation bars read "validation.data.N"), laid onto the main
    // stream's bars (and the validation bars) at the start.
    DataBindings bindings;
    std::optional<BoundStreams> bound;
    std::optional<BoundStreams> validationBound;
    // The bars behind `bound` and `validationBound`. Pointers to the elements are taken while the
    // list is still being filled, so it must not reallocate.
    std::vector<std::pair<QString, FrozenBars>> boundBars;
    int threads = 1;
    qsizetype total = 0; // bars to go through: the bars, times the trials of a search
    BacktestRun::Progress progress;
    std::thread worker;

    std::mutex mutex; // guards what the worker writes
    State state = State::Receiving;
    QByteArray report;
    QString code;
    QString path;

    // Asks the worker to stop before waiting for it, as the join would otherwise last as long as
    // the whole run. A std::thread destroyed while joinable ends the process. This body runs
    // before the members go, so the worker never sees a destroyed model or bars.
    ~EngineRun()
    {
        progress.cancel = true;
        if (worker.joinable())
            worker.join();
    }

    // Locks the mutex itself, so it must not be called by code that already holds it.
    State currentState()
    {
        const std::lock_guard lock(mutex);
        return state;
    }

    // Takes no lock: the caller holds the run's mutex or, as in open, the registry's, under which
    // no other call can have found the new run yet.
    QString stateText()
    {
        switch (state) {
        case State::Receiving: return u"receiving"_s;
        case State::Running: return u"running"_s;
        case State::Completed: return u"completed"_s;
        case State::Cancelled: return u"cancelled"_s;
        case State::Failed: return u"failed"_s;
        }
        return {};
    }

    // The worker's body. It computes into locals without the lock, so polls are not held up, and
    // publishes the outcome at the end in one locked step. An exception leaving a thread's
    // function would end the process, hence the handlers.
    void work()
    {
        QByteArray text;
        QString failure;
        QString failurePath;
        bool cancelled = false;
        try {
            // open refuses a shared-cash search, so at most one of the first two cases can apply.
            if (sharedRun) {
                text = sharedRun->report(progress, &cancelled);
            } else if (OptimizationRun::isOptimization(*model)) {
                const OptimizationRun search(*model, *bars, validation ? &*validation : nullptr, u"request"_s,
                                             bound ? &*bound : nullptr, validationBound ? &*validationBound : nullptr);
                text = search.report(progress, threads, &cancelled);
            } else {
                const BacktestRun run(*model, *bars, u"request"_s, nullptr, bound ? &*bound : nullptr);
                text = run.report(progress, &cancelled);
            }
            // A report over the limit is dropped and the run counts as failed, with an empty path
            // since no parameter is to blame.
            if (text.size() > RunRegistry::maxReportBytes) {
                text.clear();
                failure = u"response_quota"_s;
            }
        } catch (const EngineFailure &refusal) {
            failure = refusal.code();
            failurePath = refusal.path();
        } catch (const std::bad_alloc &) {
            // Has to come before the std::exception handler, which would also match it and report
            // an internal error.
            failure = u"out_of_memory"_s;
        } catch (const std::exception &) {
            failure = u"internal_error"_s;
        }
        const std::lock_guard lock(mutex);
        if (!failure.isEmpty()) {
            state = State::Failed;
            code = failure;
            path = failurePath;
        } else {
            // A cancelled run keeps the text it got, which can be paged out like a completed one.
            state = cancelled ? State::Cancelled : State::Completed;
            report = std::move(text);
        }
    }
};

RunRegistry &RunRegistry::instance()
{
    // Built on the first call, once even with several threads, and destroyed at process exit.
    static RunRegistry registry;
    return registry;
}

// Dropping the last pointer to a run cancels it and waits for its worker, so exit waits for runs
// still going.
RunRegistry::~RunRegistry() = default;

// `keys` are the parameters the calling method accepts. The lock covers only the lookup, so a long
// call on one run does not hold up calls on others.
std::shared_ptr<EngineRun> RunRegistry::find(const JsonObject &params, const QStringList &keys)
{
    ParameterReader::onlyKeys(params, keys, {});
    const QString &id = ParameterReader::text(ParameterReader::required(params, kRun, {}), kRun);
    const std::lock_guard lock(mutex_);
    const auto it = runs_.find(id);
    if (it == runs_.end())
        refuse("unknown_run", kRun);
    return it->second;
}

JsonObject RunRegistry::open(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {u"request"_s}, {});
    const QString requestPath = u"request"_s;
    const JsonObject &request = ParameterReader::object(ParameterReader::required(params, requestPath, {}),
                                                        requestPath);
    // The request is read before the registry's lock is taken, so a refused one takes no place and
    // no id.
    auto run = std::make_shared<EngineRun>();
    run->model = StrategyModel::read(request, requestPath);
    run->sharedCash = SharedCashRun::requested(*run->model);
    run->bindings = DataBindings::read(*run->model);
    // The instruments of a shared cash each trade their own product.
    if (run->sharedCash && run->bindings.tradesOtherProducts())
        refuse("unsupported_value", run->bindings.firstTradedPath());
    // A search keeps to one instrument.
    if (run->sharedCash && OptimizationRun::isOptimization(*run->model)) {
        // Finds the position of the shared-cash entry so that the refusal points at it: as the
        // third entry it gives "request.requiredCapabilities.2".
        const JsonArray &required = request.value(u"requiredCapabilities").asArray();
        const auto at = std::find(required.begin(), required.end(), JsonValue(SharedCashRun::profile()));
        refuse("unsupported_value", u"request.requiredCapabilities."_s + QString::number(at - required.begin()));
    }
    // One lock spans the quota check and the insertion, so two calls cannot both take the last
    // place.
    const std::lock_guard lock(mutex_);
    if (runs_.size() >= size_t(maxRuns))
        refuse("run_quota", requestPath);
    // The counter only goes up, so the id of a closed run is not given to a later one.
    const QString id = u"engine-run."_s + QString::number(++next_);
    runs_.emplace(id, run);
    return JsonObject{{kRun, id}, {u"state"_s, run->stateText()}};
}

JsonObject RunRegistry::append(const JsonObject &params)
{
    const auto run = find(params, {kRun, u"csv"_s, u"csv_swapped"_s, u"stream"_s});
    // The CSV as it is, or with its line breaks and "|" exchanged: a JSON
    // text of many lines is escaped at every line break, which the reader
    // decodes character by character, while the exchanged text has none.
    const JsonValue *swapped = params.find(u"csv_swapped");
    // The two forms exclude each other. With neither, the `required` call below refuses the
    // missing "csv".
    if (swapped && params.contains(u"csv"))
        refuse("invalid_value", u"csv_swapped"_s);
    const QString &csv = swapped ? ParameterReader::text(*swapped, u"csv_swapped"_s)
                                 : ParameterReader::text(ParameterReader::required(params, u"csv"_s, {}), u"csv"_s);
    QString name = u"main"_s;
    if (const JsonValue *stream = params.find(u"stream"))
        name = ParameterReader::text(*stream, u"stream"_s);
    // A shared-cash run takes a stream per instrument, named by the client.
    const auto plainName = [](const QString &text) {
        // isLetterOrNumber accepts letters of any script, so the test below 128 is what keeps
        // names to ASCII.
        return !text.isEmpty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
                   return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'.' || c == u'_' || c == u'-';
               });
    };
    const bool search = OptimizationRun::isOptimization(*run->model);
    // mid(11) cuts off "validation.", so a search takes "validation.data.1" when "data.1" is a
    // bound stream. A shared-cash run takes any plain name except "validation", which would land
    // in validationCsv below instead of becoming an instrument.
    const bool known = name == u"main" || run->bindings.streamIds().contains(name)
                       || (search && name.startsWith(u"validation.") && run->bindings.streamIds().contains(name.mid(11)))
                       || (run->sharedCash ? name != u"validation" && plainName(name) : name == u"validation");
    if (!known)
        refuse("invalid_value", u"stream"_s);
    if (run->currentState() != EngineRun::State::Receiving)
        refuse("invalid_state", kRun);
    // The limit holds for all streams of the run together and counts UTF-16 units. It is tested
    // before anything is stored, so a refused piece leaves the run as it was.
    qsizetype received = run->csv.size() + run->validationCsv.size();
    for (const auto &[id, text] : run->streamCsv)
        received += text.size();
    if (received + csv.size() > maxCsvBytes)
        refuse("request_quota", u"csv"_s);
    QString *stream = name == u"main" ? &run->csv : name == u"validation" ? &run->validationCsv : nullptr;
    if (!stream) {
        // A linear search in a list, not a map, keeps the streams in the order in which they first
        // arrived.
        auto it = std::find_if(run->streamCsv.begin(), run->streamCsv.end(),
                               [&](const auto &entry) { return entry.first == name; });
        if (it == run->streamCsv.end())
            it = run->streamCsv.insert(run->streamCsv.end(), {name, QString()});
        stream = &it->second;
    }
    QString &target = *stream;
    const qsizetype from = target.size();
    // Room grows by doubling, so that the pieces of a large CSV are not
    // copied again at every append.
    if (target.capacity() < from + csv.size())
        target.reserve(std::max(from + csv.size(), 2 * target.capacity()));
    target += csv;
    // Only the new piece is exchanged. Starting at 0 would turn the earlier pieces, already in
    // plain form, back again.
    if (swapped)
        exchange(target, from, u'\n', u'|');
    // "received" is the size of this one stream after the piece, not the sum over the run.
    return JsonObject{{kRun, params.value(kRun)}, {u"received"_s, QString::number(target.size())}};
}

JsonObject RunRegistry::start(const JsonObject &params)
{
    const auto run = find(params, {kRun, u"threads"_s, u"stop_after"_s});
    if (run->currentState() != EngineRun::State::Receiving)
        refuse("invalid_state", kRun);
    // hardware_concurrency may give 0 when the count is unknown, so at least one thread is set.
    run->threads = int(std::max(1u, std::thread::hardware_concurrency()));
    if (const JsonValue *threads = params.find(u"threads")) {
        bool ok = false;
        const QString &text = ParameterReader::text(*threads, u"threads"_s);
        run->threads = text.toInt(&ok);
        // Comparing with the number written back refuses spellings that toInt accepts, such as
        // "+4" or "04".
        if (!ok || run->threads < 1 || run->threads > 64 || QString::number(run->threads) != text)
            refuse("invalid_value", u"threads"_s);
    }
    run->bars = FrozenBars::read(run->csv, u"csv"_s);
    // The bars replace the text, whose memory is released before the next stream is parsed.
    run->csv.clear();
    if (!run->validationCsv.isEmpty()) {
        run->validation = FrozenBars::read(run->validationCsv, u"validation_csv"_s);
        run->validationCsv.clear();
    }
    // The streams the bars nodes read: "data.N", and for validation bars
    // "validation.data.N" too.
    const bool search = OptimizationRun::isOptimization(*run->model);
    // Reads the bars of each bound stream under `prefix` and gives pointers to them in streamIds
    // order. A stream never sent is refused by its full name, such as "streams.validation.data.1".
    const auto boundBars = [&](const QString &prefix) {
        std::vector<const FrozenBars *> out;
        for (const QString &stream : run->bindings.streamIds()) {
            const QString id = prefix + stream;
            const auto sent = std::find_if(run->streamCsv.begin(), run->streamCsv.end(),
                                           [&](const auto &entry) { return entry.first == id; });
            if (sent == run->streamCsv.end())
                refuse("missing_key", u"streams."_s + id);
            run->boundBars.emplace_back(id, FrozenBars::read(sent->second, u"streams."_s + id));
            sent->second.clear();
            out.push_back(&run->boundBars.back().second);
        }
        return out;
    };
    // Room for both passes, plain and validation: 3 streams need up to 6 entries. Without it, a
    // growing list would move its bars and leave the pointers already handed out dangling.
    run->boundBars.reserve(size_t(2 * run->bindings.streamIds().size()));
    const std::vector<const FrozenBars *> bound = boundBars(QString());
    const std::vector<const FrozenBars *> validationBound =
        search && run->validation ? boundBars(u"validation."_s) : std::vector<const FrozenBars *>();
    // Settings are checked here, so a refused run never starts.
    if (run->sharedCash) {
        const QStringList boundIds = run->bindings.streamIds();
        // What the bars nodes do not read is an instrument of the shared cash.
        for (auto &[id, text] : run->streamCsv) {
            if (boundIds.contains(id))
                continue;
            run->streams.emplace_back(id, FrozenBars::read(text, u"streams."_s + id));
            text.clear();
        }
        // Pointers are taken in a second loop, after run->streams has stopped growing.
        std::vector<SharedCashRun::Stream> streams{{u"main"_s, &*run->bars}};
        for (const auto &[id, bars] : run->streams)
            streams.push_back({id, &bars});
        run->sharedRun.emplace(*run->model, std::move(streams), u"request"_s, run->bindings, bound);
        run->total = run->sharedRun->steps();
    } else {
        if (!run->bindings.empty()) {
            run->bound.emplace(*run->model, run->bindings, *run->bars, bound);
            if (!validationBound.empty())
                run->validationBound.emplace(*run->model, run->bindings, *run->validation, validationBound);
        }
        // Built for the checks of its constructor and then dropped; the worker builds its own.
        const BacktestRun check(*run->model, *run->bars, u"request"_s, nullptr, run->bound ? &*run->bound : nullptr);
        run->total = run->bars->size();
    }
    if (const JsonValue *stop = params.find(u"stop_after")) {
        bool ok = false;
        const QString &text = ParameterReader::text(*stop, u"stop_after"_s);
        const qsizetype bars = text.toLongLong(&ok);
        // The bound is the total before a search multiplies it, which does not matter here as a
        // search takes no stop_after. Both 0 and the total itself are accepted.
        if (!ok || bars < 0 || bars > run->total || QString::number(bars) != text
            || OptimizationRun::isOptimization(*run->model))
            refuse("invalid_value", u"stop_after"_s);
        run->progress.stopAfter = bars;
    }
    if (search) {
        // Built to check the dimensions and count the trials before any thread starts: 5000 bars
        // and 20 trials give a total of 100000.
        const OptimizationRun check(*run->model, *run->bars, nullptr, u"request"_s);
        run->total *= check.trialCount();
    }
    {
        const std::lock_guard lock(run->mutex);
        // Set before the thread exists, since a quick worker could otherwise finish first and have
        // its final state overwritten by Running.
        run->state = EngineRun::State::Running;
    }
    // The worker gets a plain pointer on purpose: holding a shared one, it could be the last owner
    // and its run's destructor would try to join the thread it runs on.
    EngineRun *target = run.get();
    run->worker = std::thread([target] { target->work(); });
    return JsonObject{{kRun, params.value(kRun)}, {u"state"_s, u"running"_s},
                      {u"bars_total"_s, QString::number(run->total)}};
}

JsonObject RunRegistry::poll(const JsonObject &params)
{
    const auto run = find(params, {kRun});
    // Held for the whole answer, so the state, the report size and the failure fields belong
    // together. The bar count is still moving and is read atomically.
    const std::lock_guard lock(run->mutex);
    JsonObject answer{{kRun, params.value(kRun)},
                      {u"state"_s, run->stateText()},
                      {u"bars_done"_s, QString::number(run->progress.bars.load())},
                      {u"bars_total"_s, QString::number(run->total)}};
    // Counted in UTF-8 bytes, the unit of page's offsets.
    if (run->state == EngineRun::State::Completed || run->state == EngineRun::State::Cancelled)
        answer.insert(u"report_bytes"_s, QString::number(run->report.size()));
    if (run->state == EngineRun::State::Failed) {
        answer.insert(u"code"_s, run->code);
        answer.insert(u"path"_s, run->path);
    }
    return answer;
}

JsonObject RunRegistry::page(const JsonObject &params)
{
    const auto run = find(params, {kRun, u"offset"_s, u"encoding"_s});
    // "swapped": the page with its double and single quotes exchanged, so
    // that the JSON of the report travels without an escape per quote.
    bool swapped = false;
    if (const JsonValue *encoding = params.find(u"encoding")) {
        const QString &name = ParameterReader::text(*encoding, u"encoding"_s);
        if (name != u"text" && name != u"swapped")
            refuse("invalid_value", u"encoding"_s);
        swapped = name == u"swapped";
    }
    const QString &offsetText = ParameterReader::text(ParameterReader::required(params, u"offset"_s, {}),
                                                      u"offset"_s);
    const std::lock_guard lock(run->mutex);
    if (run->state != EngineRun::State::Completed && run->state != EngineRun::State::Cancelled)
        refuse("invalid_state", kRun);
    bool ok = false;
    const qsizetype offset = offsetText.toLongLong(&ok);
    // An offset equal to the report's size is valid and gives an empty last page.
    if (!ok || offset < 0 || offset > run->report.size() || QString::number(offset) != offsetText)
        refuse("invalid_value", u"offset"_s);
    // `end` is the first byte of the next page. If that byte has the form 10xxxxxx it continues a
    // character, so the loop steps back to the character's start: a cut between the bytes C3 A9 of
    // "é" moves back to C3.
    qsizetype end = std::min(run->report.size(), offset + pageBytes);
    // Pages end on a whole UTF-8 character.
    while (end < run->report.size() && end > offset && (quint8(run->report.at(end)) & 0xC0) == 0x80)
        --end;
    QString text = QString::fromUtf8(run->report.mid(offset, end - offset));
    // Done on the decoded page, so offsets keep counting bytes of the stored report in either
    // encoding.
    if (swapped)
        exchange(text, 0, u'"', u'\'');
    JsonObject answer{{kRun, params.value(kRun)}, {u"text"_s, text}, {u"offset"_s, offsetText}};
    // A null next_offset marks the last page; otherwise the client passes the value back as its
    // next offset.
    answer.insert(u"next_offset"_s, end < run->report.size() ? JsonValue(QString::number(end)) : JsonValue());
    return answer;
}

JsonObject RunRegistry::cancel(const JsonObject &params)
{
    const auto run = find(params, {kRun});
    // Only raises the flag and does not wait, so the answer may still say "running"; a later poll
    // shows how the run ended.
    run->progress.cancel = true;
    const std::lock_guard lock(run->mutex);
    return JsonObject{{kRun, params.value(kRun)}, {u"state"_s, run->stateText()}};
}

JsonObject RunRegistry::close(const JsonObject &params)
{
    const auto run = find(params, {kRun});
    run->progress.cancel = true;
    {
        const std::lock_guard lock(mutex_);
        // Takes the id out of the table, so later calls with it get "unknown_run". `run` still
        // holds the run here, which puts off the wait for the worker until this method returns,
        // after mutex_ is released; other runs stay reachable meanwhile.
        runs_.erase(params.value(kRun).asString());
    }
    return JsonObject{{kRun, params.value(kRun)}, {u"state"_s, u"closed"_s}};
}

} // namespace tavrin
