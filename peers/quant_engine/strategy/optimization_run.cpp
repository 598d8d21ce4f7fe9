#include "quant_engine/strategy/optimization_run.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/strategy/engine_threads.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/node_value.h"

#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

QString text(const mpz_class &value)
{
    return Scaled::text(value);
}

} // namespace

bool OptimizationRun::isOptimization(const StrategyModel &model)
{
    return model.request().value(u"format") == JsonValue(u"desk.strategy-optimization-request"_s);
}

OptimizationRun::OptimizationRun(const StrategyModel &model, const FrozenBars &training, const FrozenBars *validation,
                                 const QString &requestPath, const BoundStreams *trainingBound,
                                 const BoundStreams *validationBound)
    : model_(model)
    , training_(training)
    , validation_(validation)
    , requestPath_(requestPath)
    , trainingBound_(trainingBound)
    , validationBound_(validationBound)
    , bindings_(DataBindings::read(model))
{
    const JsonObject &request = model.request();
    const auto at = [&](const QString &key) { return ParameterReader::join(requestPath, key); };
    const auto refuse = [](const QString &path) { throw EngineFailure(u"invalid_value"_s, path); };
    if (request.value(u"searchMethod") != JsonValue(u"grid"_s))
        refuse(at(u"searchMethod"_s));
    const JsonObject &objective = ParameterReader::object(ParameterReader::required(request, u"objective"_s, requestPath),
                                                          at(u"objective"_s));
    metric_ = objective.value(u"metric").toString();
    if (metric_ != u"total_return" && metric_ != u"max_drawdown_ratio")
        refuse(at(u"objective.metric"_s));
    const QString direction = objective.value(u"direction").toString();
    if (direction != u"maximize" && direction != u"minimize")
        refuse(at(u"objective.direction"_s));
    maximize_ = direction == u"maximize";
    bool ok = false;
    const QString budgetText = request.value(u"maxTrials").toString();
    const int budget = budgetText.toInt(&ok);
    if (!ok || budget < 1 || budget > maxTrials || QString::number(budget) != budgetText)
        refuse(at(u"maxTrials"_s));

    // Each dimension's values, then their product in order.
    std::vector<std::pair<QString, QStringList>> axes;
    const JsonArray &dimensions = ParameterReader::array(ParameterReader::required(request, u"dimensions"_s, requestPath),
                                                         at(u"dimensions"_s));
    for (qsizetype i = 0; i < dimensions.size(); ++i) {
        const QString path = at(u"dimensions."_s + QString::number(i));
        const JsonObject &dimension = ParameterReader::object(dimensions.at(i), path);
        mpz_class low, high, step;
        const auto decimal = [&](const char16_t *key, mpz_class &out) {
            if (!FixedDecimal::parse(dimension.value(QStringView(key)).toString(), out))
                refuse(path + u'.' + QStringView(key).toString());
        };
        decimal(u"minimum", low);
        decimal(u"maximum", high);
        decimal(u"step", step);
        if (step <= 0)
            refuse(path + u".step"_s);
        if (high < low)
            refuse(path + u".maximum"_s);
        QStringList values;
        for (mpz_class value = low; value <= high && values.size() <= budget; value += step)
            values.append(text(value));
        axes.emplace_back(dimension.value(u"id").toString(), values);
    }
    if (axes.empty())
        refuse(at(u"dimensions"_s));
    // An odometer over the axes, the last one turning fastest.
    std::vector<qsizetype> index(axes.size(), 0);
    for (;;) {
        Values combination;
        for (size_t d = 0; d < axes.size(); ++d)
            combination.emplace_back(axes[d].first, axes[d].second.at(index[d]));
        grid_.push_back(std::move(combination));
        if (qsizetype(grid_.size()) >= budget)
            break;
        bool carried = true;
        for (size_t d = axes.size(); d > 0 && carried;) {
            --d;
            carried = ++index[d] >= axes[d].second.size();
            if (carried)
                index[d] = 0;
        }
        if (carried)
            break;
    }
    // Every combination must make a model the engine runs.
    (void)model_.withParameters(grid_.front(), requestPath);
}

bool OptimizationRun::beats(const mpz_class &score, const mpz_class &best) const
{
    return maximize_ ? score > best : score < best;
}

const BoundStreams *OptimizationRun::boundFor(const StrategyModel &model, const FrozenBars &bars,
                                              const BoundStreams *laid, std::optional<BoundStreams> &own) const
{
    if (!laid)
        return nullptr;
    const DataBindings bindings = DataBindings::read(model);
    if (bindings.sameAs(bindings_))
        return laid;
    own.emplace(model, bindings, bars, laid->streams());
    return &*own;
}

std::optional<OptimizationRun::WinnerReports> OptimizationRun::winnerReports(size_t trial, SharedIndicatorSeries &series,
                                                                           BacktestRun::Progress &progress) const
{
    const StrategyModel winner = model_.withParameters(grid_[trial], requestPath_);
    WinnerReports out;
    out.trial = trial;
    bool stopped = false;
    std::optional<BoundStreams> ownTraining, ownValidation;
    out.training = BacktestRun(winner, training_, requestPath_, &series,
                               boundFor(winner, training_, trainingBound_, ownTraining))
                       .report(progress, &stopped);
    if (validation_ && !stopped)
        out.validation = BacktestRun(winner, *validation_, requestPath_, nullptr,
                                     boundFor(winner, *validation_, validationBound_, ownValidation))
                             .report(progress, &stopped);
    if (stopped)
        return std::nullopt;
    return out;
}

QByteArray OptimizationRun::report(BacktestRun::Progress &progress, int threads, bool *cancelledOut) const
{
    const size_t threadCount = size_t(std::max(1, threads));
    SharedIndicatorSeries series(training_);
    std::vector<JsonObject> metrics(grid_.size());
    std::vector<mpz_class> scores(grid_.size());
    std::vector<QString> failures(grid_.size());
    // Set once a trial's metrics and score (or its failure) are written.
    const std::unique_ptr<std::atomic<bool>[]> finished(new std::atomic<bool>[grid_.size()]());
    std::atomic<size_t> finishedCount{0};
    std::atomic<size_t> next{0};
    // The trials whose full reports a thread has taken on, the guesses
    // among them being written (taken on while trials still ran), each with
    // the progress that stops it, and the best trial's reports written so
    // far.
    struct Guess {
        size_t trial = 0;
        BacktestRun::Progress *progress = nullptr;
    };
    std::mutex reportsMutex;
    std::vector<bool> taken(grid_.size(), false);
    std::vector<Guess> guesses;
    std::optional<WinnerReports> kept;
    const auto better = [&](size_t trial, size_t other) {
        return beats(scores[trial], scores[other]) || (!beats(scores[other], scores[trial]) && trial < other);
    };
    // The best of the trials finished by now.
    const auto bestFinished = [&]() -> std::optional<size_t> {
        std::optional<size_t> best;
        for (size_t trial = 0; trial < grid_.size(); ++trial) {
            if (!finished[trial].load() || metrics[trial].isEmpty())
                continue;
            if (!best || beats(scores[trial], scores[*best]))
                best = trial;
        }
        return best;
    };
    // With several threads, the trials' distinct indicator series are first
    // computed side by side: each thread goes through the trials' models
    // computing the series nobody has taken yet and passing over the ones
    // another thread is computing, so that no trial waits for a series while
    // the one thread that computes it holds the others up. (One thread
    // computes each series where a trial first needs it, the same work.)
    std::atomic<size_t> nextToPrepare{0};
    const auto prepare = [&] {
        for (size_t trial = nextToPrepare++; trial < grid_.size(); trial = nextToPrepare++) {
            if (progress.cancel.load(std::memory_order_relaxed))
                return;
            try {
                IndicatorNodes::prepare(model_.withParameters(grid_[trial], requestPath_), series,
                                        trainingBound_ ? &trainingBound_->indicatorStreams() : nullptr);
            } catch (const EngineFailure &) {
                // The trial itself meets the failure and keeps it.
            }
        }
    };
    // The reports of the best trial finished so far, written unless another
    // thread has taken them on. While trials still run they are a guess, at
    // most two being written at once. Taking on a trial's reports stops
    // every guess that trial beats (none of those can win any more), so that
    // the likely winner never waits behind worse ones and no beaten guess
    // runs on after the search; once every trial has ended the winner stops
    // them all. Only the best reports are kept, which bounds the memory
    // whatever the thread count. False when there was nothing to take on.
    constexpr size_t guessesAtOnce = 2;
    const auto writeBestReports = [&] {
        const bool certain = finishedCount.load() == grid_.size();
        const std::optional<size_t> best = bestFinished();
        BacktestRun::Progress own;
        {
            const std::lock_guard lock(reportsMutex);
            if (!best || taken[*best])
                return false;
            std::erase_if(guesses, [&](const Guess &guess) {
                const bool beaten = certain || better(*best, guess.trial);
                if (beaten)
                    guess.progress->cancel.store(true, std::memory_order_relaxed);
                return beaten;
            });
            if (!certain && guesses.size() == guessesAtOnce)
                return false;
            taken[*best] = true;
            if (!certain)
                guesses.push_back({*best, &own});
        }
        std::optional<WinnerReports> reports = winnerReports(*best, series, own);
        const std::lock_guard lock(reportsMutex);
        std::erase_if(guesses, [&](const Guess &guess) { return guess.progress == &own; });
        if (reports && (!kept || better(reports->trial, kept->trial)))
            kept = std::move(reports);
        return true;
    };
    const auto work = [&] {
        if (threadCount > 1)
            prepare();
        for (size_t trial = next++; trial < grid_.size(); trial = next++) {
            if (progress.cancel.load(std::memory_order_relaxed))
                return;
            try {
                const StrategyModel model = model_.withParameters(grid_[trial], requestPath_);
                BacktestRun::Progress own;
                std::optional<BoundStreams> ownBound;
                metrics[trial] = BacktestRun(model, training_, requestPath_, &series,
                                             boundFor(model, training_, trainingBound_, ownBound))
                                     .run(own, BacktestRun::Detail::Metrics)
                                     .value(u"metrics")
                                     .toObject();
                FixedDecimal::parse(metrics[trial].value(metric_).toString(), scores[trial]);
            } catch (const EngineFailure &failure) {
                failures[trial] = failure.code();
            }
            finished[trial].store(true);
            ++finishedCount;
            progress.bars.fetch_add(training_.size(), std::memory_order_relaxed);
            // Fewer trials left than threads: some threads will be out of
            // trials before the last ones end whatever they do, so one of
            // them may as well write the best reports now, while the others
            // take the trials left (a trial that becomes the best from here
            // on has its reports begun as soon as it ends).
            if (next.load() + threadCount > grid_.size())
                writeBestReports();
        }
        // Out of trials while others may still run theirs: the best trial
        // finished so far is likely the winner, so its reports are written
        // now, unless another thread has taken them on. A thread that finds
        // a better one afterwards writes that too, and the thread ending the
        // last trial sees the real winner.
        while (!progress.cancel.load(std::memory_order_relaxed) && writeBestReports()) {
        }
    };
    EngineThreads::instance().together(threadCount - 1, work);
    const bool cancelled = progress.cancel.load();

    JsonArray trials;
    std::optional<size_t> best;
    for (size_t trial = 0; trial < grid_.size(); ++trial) {
        if (metrics[trial].isEmpty())
            continue;
        JsonObject parameters;
        for (const auto &[id, value] : grid_[trial])
            parameters.insert(id, value);
        trials.append(JsonObject{{u"trial"_s, QString::number(trial + 1)},
                                 {u"parameters"_s, parameters},
                                 {u"metrics"_s, metrics[trial]},
                                 {u"result_id"_s, u"result:trial:"_s + QString::number(trial + 1)},
                                 {u"score"_s, text(scores[trial])}});
        if (!best || beats(scores[trial], scores[*best]))
            best = trial;
    }
    JsonObject optimization{{u"trials"_s, trials}, {u"completed"_s, !cancelled},
                            {u"objective"_s, metric_},
                            {u"direction"_s, maximize_ ? u"maximize"_s : u"minimize"_s}};
    if (cancelledOut)
        *cancelledOut = cancelled;
    // The winner's report text with "optimization" added as its last key
    // (its own "status" is "completed", as the search's is then).
    if (best && !cancelled) {
        BacktestRun::Progress own;
        WinnerReports winner = kept && kept->trial == *best ? std::move(*kept) : *winnerReports(*best, series, own);
        // The winner's text itself, not a copy of it (a copy of a long
        // run's report, made after the trials, would be the search's
        // last and serial step).
        QByteArray out = std::move(winner.training);
        JsonObject parameters;
        for (const auto &[id, value] : grid_[*best])
            parameters.insert(id, value);
        optimization.insert(u"winner_parameters"_s, parameters);
        out.chop(1);
        out.append(",\"optimization\":");
        QByteArray nested = Json::compact(optimization);
        if (validation_) {
            nested.chop(1);
            nested.append(",\"validation\":");
            nested.append(winner.validation);
            nested.append('}');
        }
        out.append(nested);
        out.append('}');
        return out;
    }
    const QString status = cancelled ? u"cancelled"_s : u"completed"_s;
    return Json::compact(JsonObject{{u"metrics"_s, JsonObject()},
                                    {u"frames"_s, JsonArray()},
                                    {u"status"_s, status},
                                    {u"terminal"_s, status},
                                    {u"optimization"_s, optimization}});
}

JsonObject OptimizationRun::run(BacktestRun::Progress &progress, int threads) const
{
    return Json::parse(report(progress, threads)).asObject();
}

} // namespace tavrin
