#include "candlegraph/utils/data_util.h"

#include "app/utils/async/released_on_worker.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/chart_study_projection.h"
#include "candlegraph/utils/chart_study_records.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace tavrin {

namespace {

struct StudyJob {
    // Raised by every change of the request.
    quint64 generation = 0;
    std::optional<QByteArray> key;
    std::optional<QString> failure;
    // The process's calculator when the request last changed.
    ChartStudyCalculator calculator;
    // The list's bar records as last seen; `revision` is theirs at the
    // current request.
    std::shared_ptr<ChartStudyBarCache> bars = std::make_shared<ChartStudyBarCache>();
    quint64 revision = 0;
    JsonArray studies;
    std::optional<SharedOperation<void>> running;
    // Failures in a row, and when an identical request may try again.
    int failuresInRow = 0;
    qint64 retryAtMs = 0;
    // For a calculator that keeps the studies running: the job's number,
    // and which leading candles hold values for which bars and studies.
    quint64 chart = 0;
    quint64 projectedRevision = 0;
    JsonArray projectedStudies;
    qsizetype held = 0;
    // Leading candles that may hold values; the others were cleared since
    // they last received any.
    qsizetype valued = std::numeric_limits<qsizetype>::max();
    // Whether the candles hold no values at all (records adopted for fresh
    // candles), until the next request.
    bool valueless = false;
    // Leading candles another list's job owns (SharedStudyPrefix) at
    // the current request: never cleared or written by this one.
    qsizetype shared = 0;
};

struct Entry {
    std::weak_ptr<KLineList> list;
    std::shared_ptr<StudyJob> job;
};

// Created on first use and never torn down: jobs may still be running when
// the process ends.
struct HandOff {
    // By list address; an entry whose list is gone is stale (the address may
    // be reused) and is swept.
    std::unordered_map<const KLineList *, Entry> jobs;
    CandleListBroadcast changes;
};

HandOff &handOff()
{
    static auto *const state = new HandOff;
    return *state;
}

// Lets go of a job whose list is gone. A long list's records (a million
// maps of texts) take a long while to free: when nothing else holds the
// job they go on a worker.
void drop(Entry &entry)
{
    StudyJob &job = *entry.job;
    if (entry.job.use_count() == 1 && job.bars && job.bars->size() >= 10000)
        releaseOnWorker(std::move(job.bars));
}

std::shared_ptr<StudyJob> jobOf(const KLineListPtr &candles)
{
    auto &jobs = handOff().jobs;
    const auto found = jobs.find(candles.get());
    if (found == jobs.end())
        return nullptr;
    if (found->second.list.lock() != candles) {
        drop(found->second);
        jobs.erase(found);
        return nullptr;
    }
    return found->second.job;
}

std::shared_ptr<StudyJob> newJob(const KLineListPtr &candles)
{
    static quint64 lastChart = 0;
    auto job = std::make_shared<StudyJob>();
    job->chart = ++lastChart;
    handOff().jobs[candles.get()] = Entry{candles, job};
    return job;
}

void sweep()
{
    auto &jobs = handOff().jobs;
    for (auto entry = jobs.begin(); entry != jobs.end();) {
        if (entry->second.list.expired()) {
            drop(entry->second);
            entry = jobs.erase(entry);
        } else {
            ++entry;
        }
    }
}

// The failure of a job asked while no calculator is installed, in the
// text form of the state error it stands for.
const QString &engineMissingText()
{
    static const QString text = StateError(QStringLiteral("ZIV 指标引擎未就绪")).toString();
    return text;
}

QString failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(std::move(error));
    } catch (const TavrinException &failure) {
        return failure.toString();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

void fail(const KLineListPtr &candles, StudyJob &job, QString failure)
{
    // Failing again while the engine is away costs nothing per candle.
    const qsizetype valued = std::min(job.valued, qsizetype(candles->size()));
    for (qsizetype i = job.shared; i < valued; ++i)
        DataUtil::clear(*(*candles)[std::size_t(i)]);
    job.valued = 0;
    job.held = 0;
    job.failure = std::move(failure);
    job.failuresInRow = std::min(job.failuresInRow + 1, 30);
    const auto doubled = DataUtil::firstRetryDelay.count() << std::min(job.failuresInRow - 1, 16);
    job.retryAtMs = Clock::current().nowMs() + std::min<qint64>(doubled, DataUtil::longestRetryDelay.count());
    handOff().changes.publish(candles);
}

// One round of a job with a calculator that keeps the studies running:
// only the rows from the first candle that does not hold its values come
// back and are written. True when the request changed meanwhile and the
// loop goes on; false when the round ended the run. Throws what the
// calculator or the projection throws.
QCoro::Task<bool> driveSession(std::weak_ptr<KLineList> candles, std::shared_ptr<StudyJob> job,
                               ChartStudyCalculator calculator, QByteArray key, quint64 generation, JsonArray bars,
                               JsonArray studies)
{
    const quint64 revision = job->revision;
    // The rows of a shared prefix are its own list's: they are never asked.
    const qsizetype held = std::max(job->shared,
                                    job->projectedStudies == studies
                                        ? std::min(job->held, job->bars->unchangedSince(job->projectedRevision).value_or(0))
                                        : 0);
    ChartStudyCalculator::Request request{job->chart, bars, studies, held, revision, {}};
    request.unchangedSince = [cache = std::weak_ptr<ChartStudyBarCache>(job->bars)](quint64 since) {
        const auto kept = cache.lock();
        return kept ? kept->unchangedSince(since) : std::nullopt;
    };
    // The call is made before it is awaited: a temporary inside a co_await
    // expression does not survive the suspension with this compiler.
    QCoro::Task<ChartStudyColumns> call = calculator.session()(std::move(request));
    const ChartStudyColumns reply = co_await std::move(call);
    const KLineListPtr list = candles.lock();
    if (!list)
        co_return false;
    const auto written = [&](qsizetype count) {
        job->projectedRevision = revision;
        job->projectedStudies = studies;
        job->held = count;
        job->valued = qsizetype(list->size());
    };
    if (job->key == key && job->generation == generation) {
        // Candles changed in place since the request, with no new request:
        // the reply answers bars that are no longer there.
        job->bars->update(*list);
        if (job->bars->revision() != revision)
            co_return false;
        if (reply.from > held)
            throw StateError(QStringLiteral("ZIV indicator row count"));
        ChartStudyProjection::project(*list, reply, studies, nullptr, std::nullopt, job->shared);
        written(bars.size());
        job->failure.reset();
        job->failuresInRow = 0;
        handOff().changes.publish(list);
        co_return false;
    }
    if (job->calculator.installation() != calculator.installation() || job->studies != studies)
        co_return true;
    // A newer request runs: the leading candles it did not change get their
    // values from this reply at once.
    job->bars->update(*list);
    const qsizetype unchanged = job->bars->unchangedSince(revision).value_or(0);
    if (reply.from <= std::min(held, job->held) && unchanged > reply.from) {
        ChartStudyProjection::project(*list, reply, studies, &bars, unchanged, job->shared);
        written(unchanged);
        handOff().changes.publish(list);
    }
    co_return true;
}

QCoro::Task<void> drive(std::weak_ptr<KLineList> candles, std::shared_ptr<StudyJob> job)
{
    const auto idle = qScopeGuard([job] { job->running.reset(); });
    for (;;) {
        const QByteArray key = *job->key;
        const quint64 generation = job->generation;
        // Candles changed in place since the request, with no new request:
        // its bars are no longer there to compute.
        if (job->bars->revision() != job->revision)
            co_return;
        const quint64 revision = job->revision;
        const JsonArray bars = job->bars->records();
        const JsonArray studies = job->studies;
        const ChartStudyCalculator calculator = job->calculator;
        if (calculator.isEmpty()) {
            // Recorded without a throw: with no engine, every new live price
            // of a chart would otherwise throw once.
            if (const KLineListPtr list = candles.lock())
                fail(list, *job, engineMissingText());
            co_return;
        }
        std::exception_ptr error;
        try {
            if (calculator.session()) {
                QCoro::Task<bool> round = driveSession(candles, job, calculator, key, generation, bars, studies);
                const bool running = co_await std::move(round);
                if (running)
                    continue;
                co_return;
            }
            QCoro::Task<JsonObject> call = calculator.function()(bars, studies, std::nullopt);
            const JsonObject reply = co_await std::move(call);
            const KLineListPtr list = candles.lock();
            if (!list)
                co_return;
            if (job->key == key && job->generation == generation) {
                // Candles changed in place since the request, with no new
                // request: the reply answers bars that are no longer there.
                job->bars->update(*list);
                if (job->bars->revision() != revision)
                    co_return;
                ChartStudyProjection::project(*list, reply, studies, job->shared);
                job->valued = qsizetype(list->size());
                job->failure.reset();
                job->failuresInRow = 0;
                handOff().changes.publish(list);
                co_return;
            }
            if (job->calculator.installation() != calculator.installation())
                continue;
            if (job->studies == studies
                && ChartStudyProjection::publishUnchangedPrefix(*list, bars, reply, studies, job->shared)) {
                job->valued = qsizetype(list->size());
                handOff().changes.publish(list);
            }
            continue;
        } catch (...) {
            error = std::current_exception();
        }
        const KLineListPtr list = candles.lock();
        if (!list)
            co_return;
        // A failure of a request that was replaced meanwhile is not
        // recorded: the newer request is computed instead.
        if (job->key == key && job->generation == generation) {
            fail(list, *job, failureText(error));
            co_return;
        }
    }
}

void request(const KLineListPtr &candles, JsonArray studies, qsizetype unchangedBefore,
             const SharedStudyPrefix &prefix)
{
    if (!candles || candles->empty())
        return;
    sweep();
    auto job = jobOf(candles);
    if (!job)
        job = newJob(candles);
    const qsizetype shared =
        prefix.list && prefix.list != candles ? std::clamp<qsizetype>(prefix.count, 0, qsizetype(candles->size())) : 0;
    // Only the candles that changed since the last look get new records
    // (a shared prefix's taken from its own job); the key names the
    // studies, the records' revision and the prefix.
    const std::shared_ptr<StudyJob> prefixJob = shared > 0 ? jobOf(prefix.list) : nullptr;
    if (prefixJob)
        job->bars->update(*candles, unchangedBefore, *prefixJob->bars, shared);
    else
        job->bars->update(*candles, unchangedBefore);
    const ChartStudyCalculator &calculator = ChartStudyCalculator::current();
    const bool sameCalculator = job->calculator.installation() == calculator.installation();
    // While no engine is installed, a job that failed for its absence with
    // these studies stays as it is: its candles have held no values since,
    // and asking again would only announce the same failure on every tick.
    if (calculator.isEmpty() && sameCalculator && !job->running && job->failure == engineMissingText()
        && job->shared == shared && job->studies == studies) {
        // The next request with an engine is computed afresh. The equal
        // studies are kept as the caller's list: a caller that keeps its
        // list is told apart at a glance from here on.
        job->key.reset();
        job->studies = std::move(studies);
        return;
    }
    QByteArray key = Json::compact(JsonValue(studies));
    key += '#';
    key += QByteArray::number(job->bars->revision());
    key += '#';
    key += QByteArray::number(shared);
    if (sameCalculator && job->key == key) {
        const bool retryDue = job->failure && !job->running && Clock::current().nowMs() >= job->retryAtMs;
        if (!retryDue)
            return;
    }
    // With the same studies, a bar that is still there (a live candle whose
    // price moved) keeps its values until the reply replaces them, so that
    // its figures do not blink to "missing" on every tick; a new bar has
    // none yet.
    const qsizetype keep = sameCalculator && job->studies == studies
        ? job->bars->sameBarsSince(job->revision).value_or(0)
        : 0;

    job->failure.reset();
    ++job->generation;
    job->key = std::move(key);
    job->calculator = calculator;
    job->revision = job->bars->revision();
    job->studies = std::move(studies);
    job->shared = shared;
    if (!std::exchange(job->valueless, false)) {
        for (auto candle = candles->begin() + std::max(keep, shared); candle != candles->end(); ++candle)
            DataUtil::clear(**candle);
    }
    job->held = std::min(job->held, keep);
    job->valued = std::min(job->valued, keep);

    if (job->running)
        return; // the running calculation notices the change by itself
    SharedOperation<void> run(drive(candles, job));
    // A calculation that ended before its first wait is not running.
    if (!run.isFinished())
        job->running = std::move(run);
}

QCoro::Task<void> waitSettled(std::weak_ptr<KLineList> candles)
{
    for (;;) {
        std::optional<SharedOperation<void>> running;
        if (const KLineListPtr list = candles.lock()) {
            if (const auto job = jobOf(list))
                running = job->running;
        }
        if (!running)
            co_return;
        co_await running->join();
    }
}

} // namespace

void DataUtil::calculate(const KLineListPtr &candles, const std::vector<int> &maPeriods)
{
    request(candles, ChartStudyRecords::legacy(maPeriods), 0, {});
}

void DataUtil::calculateConfigured(const KLineListPtr &candles, const QStringList &maPeriods,
                                   const std::vector<int> &rsiPeriods, const std::vector<MacdConfiguration> &macds,
                                   const std::vector<OscillatorConfiguration> &oscillators,
                                   const std::vector<ProfessionalConfiguration> &professionals,
                                   qsizetype unchangedBefore, const SharedStudyPrefix &prefix)
{
    calculateStudies(candles, ConfiguredStudySet::studies(maPeriods, rsiPeriods, macds, oscillators, professionals),
                     unchangedBefore, prefix);
}

void DataUtil::calculateStudies(const KLineListPtr &candles, JsonArray studies, qsizetype unchangedBefore,
                                const SharedStudyPrefix &prefix)
{
    request(candles, std::move(studies), unchangedBefore, prefix);
}

void DataUtil::adoptBarRecords(const KLineListPtr &candles, std::shared_ptr<ChartStudyBarCache> records)
{
    if (!candles || !records)
        return;
    sweep();
    std::shared_ptr<StudyJob> job = jobOf(candles);
    if (!job)
        job = newJob(candles);
    // A calculation still running for the list's old records finds them
    // gone and writes nothing.
    job->bars = std::move(records);
    job->valueless = true;
    job->valued = 0;
    job->held = 0;
}

void DataUtil::clear(KLineEntity &candle)
{
    candle.maValues.reset();
    candle.bollUpper.reset();
    candle.bollMiddle.reset();
    candle.bollLower.reset();
    candle.volumeMa5.reset();
    candle.volumeMa10.reset();
    candle.professionalValues.reset();
    candle.oscillatorValues.reset();
    candle.macdValues.reset();
    candle.kdjK.reset();
    candle.kdjD.reset();
    candle.kdjJ.reset();
    candle.rsi.reset();
    candle.rsiByPeriod.reset();
    candle.williamsR.reset();
    candle.cci.reset();
    candle.studyLabels.reset();
    candle.macdLine.reset();
    candle.macdSignal.reset();
    candle.macdHistogram.reset();
}

std::optional<QString> DataUtil::failureFor(const KLineListPtr &candles)
{
    if (!candles)
        return std::nullopt;
    const auto job = jobOf(candles);
    return job ? job->failure : std::nullopt;
}

QCoro::Task<void> DataUtil::settled(const KLineListPtr &candles)
{
    return waitSettled(candles);
}

CandleListBroadcast &DataUtil::changes()
{
    return handOff().changes;
}

} // namespace tavrin
