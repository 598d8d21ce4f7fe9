// A grid search over the example's two periods: the same report for one
// and for eight threads, the winner by the objective, the trial budget and
// the validation run.

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"

#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/data_bindings.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/optimization_run.h"
#include "quant_engine/strategy/strategy_model.h"

#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

#include <thread>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::node;
using test::wire;

std::vector<test::CsvBar> waveBars(int count, int shift)
{
    std::vector<test::CsvBar> bars;
    for (int i = 0; i < count; ++i) {
        const int phase = (i + shift) % 24;
        const QString price = QString::number(100 + (phase < 12 ? phase : 24 - phase) * 2 + i % 3);
        bars.push_back({i, price, price, price, price});
    }
    return bars;
}

JsonObject dimension(const char *id, const char *minimum, const char *maximum, const char *step)
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"label"_s, QString::fromLatin1(id)}, {u"type"_s, u"integer"_s},
                      {u"value"_s, QString::fromLatin1(minimum)}, {u"minimum"_s, QString::fromLatin1(minimum)},
                      {u"maximum"_s, QString::fromLatin1(maximum)}, {u"step"_s, QString::fromLatin1(step)},
                      {u"optimize"_s, true}};
}

JsonObject searchRequest(const char *maxTrials, const char *direction = "maximize")
{
    JsonArray nodes = test::emaCrossNodes(u"$fast"_s, u"$slow"_s);
    nodes.append(node(u"entry"_s, u"entry"_s, test::texts({{"quantity", "10"}, {"cashCap", "100000"}})));
    nodes.append(node(u"exit"_s, u"exit"_s));
    JsonArray wires = test::emaCrossWires();
    wires.append(wire(u"up"_s, u"result"_s, u"entry"_s, u"condition"_s));
    wires.append(wire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s));
    const JsonArray parameters{dimension("fast", "2", "2", "1"), dimension("slow", "5", "5", "1")};
    JsonObject request = test::runRequest(nodes, wires, test::texts({{"feeBps", "5"}}), {u"entry"_s, u"exit"_s},
                                          {u"desk.order-trigger/1"_s}, parameters);
    request.insert(u"format"_s, u"desk.strategy-optimization-request"_s);
    request.insert(u"dimensions"_s, JsonArray{dimension("fast", "2", "4", "1"), dimension("slow", "5", "9", "2")});
    request.insert(u"maxTrials"_s, QString::fromLatin1(maxTrials));
    request.insert(u"objective"_s, JsonObject{{u"metric"_s, u"total_return"_s}, {u"direction"_s, QString::fromLatin1(direction)}});
    request.insert(u"searchMethod"_s, u"grid"_s);
    return request;
}

// `streams` are sent beside the main and validation bars.
JsonObject search(const JsonObject &request, const char *threads, bool withValidation,
                  const test::SideStreams &streams = {})
{
    const JsonValue run = test::openAndFeed(request, test::frozenCsv(waveBars(300, 0)), streams);
    if (withValidation) {
        EXPECT_TRUE(test::engineCall(u"backtest.append"_s, JsonObject{{u"run"_s, run}, {u"stream"_s, u"validation"_s},
                                                                      {u"csv"_s, test::frozenCsv(waveBars(200, 7))}})
                        .ok);
    }
    const test::EngineAnswer started =
        test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}, {u"threads"_s, QString::fromLatin1(threads)}});
    EXPECT_TRUE(started.ok) << started.refusal().join(u' ').toStdString();
    test::EngineAnswer polled;
    do {
        std::this_thread::yield();
        polled = test::engineCall(u"backtest.poll"_s, JsonObject{{u"run"_s, run}});
    } while (polled.body.value(u"state") == JsonValue(u"running"_s));
    QByteArray text;
    for (JsonValue offset(u"0"_s); !offset.isNull();) {
        const test::EngineAnswer page = test::engineCall(u"backtest.page"_s, JsonObject{{u"run"_s, run}, {u"offset"_s, offset}});
        text += page.body.value(u"text").toString().toUtf8();
        offset = page.body.value(u"next_offset");
    }
    test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    return Json::parse(text).asObject();
}

TEST(OptimizationRun, TheReportIsTheSameForOneAndEightThreads)
{
    const JsonObject one = search(searchRequest("100"), "1", true);
    const JsonObject eight = search(searchRequest("100"), "8", true);
    EXPECT_EQ(Json::compact(one), Json::compact(eight));
    const JsonObject optimization = one.value(u"optimization").toObject();
    const JsonArray trials = optimization.value(u"trials").toArray();
    ASSERT_EQ(trials.size(), 9); // fast 2, 3, 4 by slow 5, 7, 9
    // Trials are numbered from 1 in grid order, so that a ranking's ties fall in that order.
    EXPECT_EQ(trials.at(0).asObject().value(u"trial"), JsonValue(u"1"_s));
    EXPECT_EQ(trials.at(8).asObject().value(u"trial"), JsonValue(u"9"_s));
    EXPECT_EQ(trials.at(0).asObject().value(u"parameters"), JsonValue(test::texts({{"fast", "2"}, {"slow", "5"}})));
    EXPECT_EQ(trials.at(1).asObject().value(u"parameters"), JsonValue(test::texts({{"fast", "2"}, {"slow", "7"}})));
    EXPECT_EQ(optimization.value(u"completed"), JsonValue(true));
    // The objective and its direction are texts the results show as they are.
    EXPECT_EQ(optimization.value(u"objective"), JsonValue(u"total_return"_s));
    EXPECT_EQ(optimization.value(u"direction"), JsonValue(u"maximize"_s));
    // The winner has the best total return, and the report is its run.
    QString best;
    double bestReturn = -1e300;
    for (const JsonValue &trial : trials) {
        const double value = trial.asObject().value(u"metrics").toObject().value(u"total_return").toString().toDouble();
        if (value > bestReturn) {
            bestReturn = value;
            best = QString::fromUtf8(Json::compact(trial.asObject().value(u"parameters")));
        }
    }
    EXPECT_EQ(QString::fromUtf8(Json::compact(optimization.value(u"winner_parameters"))), best);
    EXPECT_EQ(test::perBar(one).size(), 300);
    EXPECT_EQ(test::perBar(optimization.value(u"validation").toObject()).size(), 200);
}

// Two trials on two threads: the thread that runs out of trials first
// prepares the reports of the best trial it has seen, which is often not
// the winner yet; with nine trials on three threads several such guesses
// are written, some at once, and beaten ones dropped; with nine trials on
// eight threads fewer trials are left than threads from the start, so each
// thread ending a trial writes a guess and a better trial stops the
// guesses it beats. Whichever thread ends first, the report is the
// winner's, as one thread writes it; each direction makes a different
// trial win.
TEST(OptimizationRun, TheWinnerIsReportedWhicheverTrialEndsFirst)
{
    const struct {
        const char *trials;
        const char *threads;
    } cases[] = {{"2", "2"}, {"9", "3"}, {"9", "8"}};
    for (const auto &c : cases) {
        QStringList winners;
        for (const char *direction : {"maximize", "minimize"}) {
            SCOPED_TRACE(std::string(c.trials) + " trials, " + c.threads + " threads, " + direction);
            const QByteArray one = Json::compact(search(searchRequest(c.trials, direction), "1", true));
            for (int round = 0; round < 8; ++round)
                EXPECT_EQ(Json::compact(search(searchRequest(c.trials, direction), c.threads, true)), one);
            winners.append(QString::fromUtf8(Json::compact(
                Json::parse(one).asObject().value(u"optimization").toObject().value(u"winner_parameters"))));
        }
        EXPECT_NE(winners.at(0), winners.at(1)) << c.trials;
    }
}

// The trials share the averages they have in common (fast 2 in three
// trials, slow 5 in three): each trial's metrics are still those of its
// backtest run alone, whatever the thread count.
TEST(OptimizationRun, EachTrialsMetricsAreThoseOfItsBacktestRunAlone)
{
    const StrategyModel model = StrategyModel::read(searchRequest("100"), u"request"_s);
    const FrozenBars bars = FrozenBars::read(test::frozenCsv(waveBars(300, 0)), u"csv"_s);
    const OptimizationRun search(model, bars, nullptr, u"request"_s);
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        BacktestRun::Progress progress;
        const JsonArray trials =
            search.run(progress, threads).value(u"optimization").toObject().value(u"trials").toArray();
        ASSERT_EQ(trials.size(), 9);
        QStringList returns;
        for (const JsonValue &trial : trials) {
            const JsonObject parameters = trial.asObject().value(u"parameters").toObject();
            const StrategyModel alone = model.withParameters(
                {{u"fast"_s, parameters.value(u"fast").toString()}, {u"slow"_s, parameters.value(u"slow").toString()}},
                u"request"_s);
            BacktestRun::Progress own;
            const JsonValue metrics =
                BacktestRun(alone, bars, u"request"_s).run(own, BacktestRun::Detail::Metrics).value(u"metrics");
            EXPECT_EQ(trial.asObject().value(u"metrics"), metrics) << Json::compact(parameters).toStdString();
            returns.append(trial.asObject().value(u"metrics").toObject().value(u"total_return").toString());
        }
        // The grid's trials differ, or the comparison shows nothing.
        returns.removeDuplicates();
        EXPECT_GT(returns.size(), 4);
    }
}

TEST(OptimizationRun, TheBudgetCutsTheGridAndBadSearchesAreRefused)
{
    const JsonObject cut = search(searchRequest("4", "minimize"), "3", false);
    EXPECT_EQ(cut.value(u"optimization").toObject().value(u"trials").toArray().size(), 4);
    EXPECT_EQ(cut.value(u"optimization").toObject().value(u"direction"), JsonValue(u"minimize"_s));
    EXPECT_FALSE(cut.value(u"optimization").toObject().contains(u"validation"));
    const struct {
        const char *name;
        JsonObject request;
        QStringList refusal;
    } rows[] = {
        {"budget", searchRequest("0"), test::refusal("invalid_value", "request.maxTrials")},
        {"direction", searchRequest("5", "sideways"), test::refusal("invalid_value", "request.objective.direction")},
    };
    for (const auto &row : rows) {
        const JsonValue run = test::openAndFeed(row.request, test::frozenCsv(waveBars(30, 0)));
        EXPECT_EQ(test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}}).refusal(), row.refusal) << row.name;
        test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    }
}

// Five-minute bars of minute bars: the first open, the extremes, the last
// close.
std::vector<test::CsvBar> fiveMinutesOf(const std::vector<test::CsvBar> &minutes)
{
    std::vector<test::CsvBar> bars;
    for (size_t from = 0; from + 5 <= minutes.size(); from += 5) {
        test::CsvBar bar{minutes[from].minute, minutes[from].open, minutes[from].high, minutes[from].low,
                         minutes[from + 4].close, 5};
        for (size_t i = from; i < from + 5; ++i) {
            bar.high = QString::number(std::max(bar.high.toInt(), minutes[i].high.toInt()));
            bar.low = QString::number(std::min(bar.low.toInt(), minutes[i].low.toInt()));
        }
        bars.push_back(bar);
    }
    return bars;
}

// The search with its slow EMA over five-minute bars of their own, read
// as of the minute decisions.
JsonObject boundSearchRequest()
{
    JsonObject request = searchRequest("100");
    JsonObject strategy = request.value(u"strategy").toObject();
    JsonArray nodes = strategy.value(u"nodes").toArray();
    nodes.append(node(u"five"_s, u"bars"_s, test::texts({{"timeframe", "5m"}, {"dataset", "btc-5m"}})));
    strategy.insert(u"nodes"_s, nodes);
    JsonArray wires = strategy.value(u"wires").toArray();
    wires.replace(1, wire(u"five"_s, u"close"_s, u"slow"_s, u"price"_s));
    strategy.insert(u"wires"_s, wires);
    request.insert(u"strategy"_s, strategy);
    request.insert(u"requiredCapabilities"_s,
                   JsonArray{u"desk.order-trigger/1"_s, u"desk.multi-timeframe/1"_s, u"desk.asof-data/1"_s});
    return request;
}

TEST(OptimizationRun, ASearchReadsItsBoundStreamOnTrainingAndValidationBarsAsSingleRunsDo)
{
    const std::vector<test::CsvBar> training = waveBars(300, 0);
    const std::vector<test::CsvBar> validation = waveBars(200, 7);
    const QString trainingFive = test::frozenCsv(fiveMinutesOf(training), u"BTCUSDT"_s, u"5m"_s);
    const QString validationFive = test::frozenCsv(fiveMinutesOf(validation), u"BTCUSDT"_s, u"5m"_s);
    const test::SideStreams streams{{u"data.1"_s, trainingFive}, {u"validation.data.1"_s, validationFive}};
    const JsonObject one = search(boundSearchRequest(), "1", true, streams);
    EXPECT_EQ(Json::compact(one), Json::compact(search(boundSearchRequest(), "8", true, streams)));
    EXPECT_NE(Json::compact(one), Json::compact(search(searchRequest("100"), "1", true)));

    // Each trial's metrics are those of its backtest alone over the same
    // streams, and the validation is the winner's backtest over the
    // validation bars and their own five-minute bars.
    const StrategyModel model = StrategyModel::read(boundSearchRequest(), u"request"_s);
    const DataBindings bindings = DataBindings::read(model);
    const FrozenBars trainingBars = FrozenBars::read(test::frozenCsv(training), u"csv"_s);
    const FrozenBars trainingBound = FrozenBars::read(trainingFive, u"csv"_s);
    const BoundStreams laid(model, bindings, trainingBars, {&trainingBound});
    const auto withValues = [&](const JsonObject &parameters) {
        return model.withParameters(
            {{u"fast"_s, parameters.value(u"fast").toString()}, {u"slow"_s, parameters.value(u"slow").toString()}},
            u"request"_s);
    };
    const JsonObject optimization = one.value(u"optimization").toObject();
    const JsonArray trials = optimization.value(u"trials").toArray();
    ASSERT_EQ(trials.size(), 9);
    QStringList returns;
    for (const JsonValue &trial : trials) {
        const JsonObject parameters = trial.asObject().value(u"parameters").toObject();
        BacktestRun::Progress own;
        const JsonValue metrics = BacktestRun(withValues(parameters), trainingBars, u"request"_s, nullptr, &laid)
                                      .run(own, BacktestRun::Detail::Metrics)
                                      .value(u"metrics");
        EXPECT_EQ(trial.asObject().value(u"metrics"), metrics) << Json::compact(parameters).toStdString();
        returns.append(trial.asObject().value(u"metrics").toObject().value(u"total_return").toString());
    }
    returns.removeDuplicates();
    EXPECT_GT(returns.size(), 4);
    const FrozenBars validationBars = FrozenBars::read(test::frozenCsv(validation), u"csv"_s);
    const FrozenBars validationBound = FrozenBars::read(validationFive, u"csv"_s);
    const BoundStreams validationLaid(model, bindings, validationBars, {&validationBound});
    BacktestRun::Progress own;
    const JsonObject alone =
        BacktestRun(withValues(optimization.value(u"winner_parameters").toObject()), validationBars, u"request"_s,
                    nullptr, &validationLaid)
            .run(own);
    EXPECT_EQ(Json::compact(optimization.value(u"validation")), Json::compact(alone));
}

} // namespace
} // namespace tavrin
