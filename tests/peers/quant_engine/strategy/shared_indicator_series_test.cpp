// Runs over the same bars share an indicator's series exactly when it is
// the same computation (kind, every setting, the series it reads), with
// the values a run of its own computes; each series is computed once
// however many threads ask for it at once; preparing computes what nobody
// has taken and passes over, without waiting, what another thread computes.

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/indicator_nodes.h"
#include "quant_engine/strategy/shared_indicator_series.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::node;
using test::wire;

// Bars whose opens and closes differ, so that averages of each differ.
FrozenBars sharedSeriesBars()
{
    std::vector<test::CsvBar> bars;
    for (int i = 0; i < 40; ++i) {
        const int phase = i % 11;
        const QString open = QString::number(100 + phase * 3);
        const QString close = QString::number(104 + (i * 7) % 13);
        bars.push_back({i, open, u"130"_s, u"90"_s, close});
    }
    return FrozenBars::read(test::frozenCsv(bars), u"csv"_s);
}

// A strategy of the bars, "inner" (an EMA of the close) and "x" reading
// `source`'s output `port`.
StrategyModel indicatorModel(const char *kind, const JsonObject &settings, const char *source, const char *port)
{
    const JsonArray nodes{node(u"bars"_s, u"bars"_s), node(u"inner"_s, u"ema"_s, test::texts({{"period", "4"}})),
                          node(u"x"_s, QString::fromLatin1(kind), settings)};
    const JsonArray wires{wire(u"bars"_s, u"close"_s, u"inner"_s, u"price"_s),
                          wire(QString::fromLatin1(source), QString::fromLatin1(port), u"x"_s, u"price"_s)};
    return StrategyModel::read(test::runRequest(nodes, wires, {}, {}), u"request"_s);
}

int nodeIndex(const StrategyModel &model, const QString &id)
{
    for (size_t i = 0; i < model.nodes().size(); ++i) {
        if (model.nodes()[i].id == id)
            return int(i);
    }
    return -1;
}

QStringList valuesOf(const Series &series)
{
    QStringList out;
    mpz_class value;
    for (qsizetype i = 0; i < series.size(); ++i) {
        if (!series.has(i)) {
            out.append(u"-"_s);
            continue;
        }
        series.get(i, value);
        QByteArray text;
        FixedDecimal::appendText(text, value);
        out.append(QString::fromLatin1(text));
    }
    return out;
}

TEST(SharedIndicatorSeries, RunsShareASeriesOnlyWhenItIsTheSameComputation)
{
    const struct Side {
        const char *kind;
        JsonObject settings;
        const char *source;
        const char *port;
    } ema5{"ema", test::texts({{"period", "5"}}), "bars", "close"};
    const struct {
        const char *name;
        Side first;
        Side second;
        bool shared;
    } cases[] = {
        {"the same average", ema5, ema5, true},
        {"another period", ema5, {"ema", test::texts({{"period", "6"}}), "bars", "close"}, false},
        {"another kind", ema5, {"sma", test::texts({{"period", "5"}}), "bars", "close"}, false},
        {"another column", ema5, {"ema", test::texts({{"period", "5"}}), "bars", "open"}, false},
        {"an average of a shared average", {"ema", test::texts({{"period", "3"}}), "inner", "value"},
         {"ema", test::texts({{"period", "3"}}), "inner", "value"}, true},
        {"another offset", {"highest", test::texts({{"period", "5"}, {"offset", "0"}}), "bars", "close"},
         {"highest", test::texts({{"period", "5"}, {"offset", "2"}}), "bars", "close"}, false},
        {"another deviation", {"boll", test::texts({{"period", "5"}, {"deviation", "2"}}), "bars", "close"},
         {"boll", test::texts({{"period", "5"}, {"deviation", "3"}}), "bars", "close"}, false},
    };
    const FrozenBars bars = sharedSeriesBars();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StrategyModel first = indicatorModel(c.first.kind, c.first.settings, c.first.source, c.first.port);
        const StrategyModel second = indicatorModel(c.second.kind, c.second.settings, c.second.source, c.second.port);
        SharedIndicatorSeries shared(bars);
        const IndicatorNodes firstNodes(first, bars, &shared);
        const IndicatorNodes secondNodes(second, bars, &shared);
        const IndicatorNodes alone(second, bars);
        const int x = nodeIndex(first, u"x"_s);
        ASSERT_EQ(nodeIndex(second, u"x"_s), x);
        EXPECT_EQ(firstNodes.series(x, 0) == secondNodes.series(x, 0), c.shared);
        // Shared or not, every port holds what the run computes alone.
        for (int port = 0; alone.series(x, port); ++port) {
            SCOPED_TRACE(port);
            ASSERT_NE(secondNodes.series(x, port), nullptr);
            EXPECT_EQ(valuesOf(*secondNodes.series(x, port)), valuesOf(*alone.series(x, port)));
        }
        EXPECT_NE(valuesOf(*alone.series(x, 0)), QStringList(bars.size(), u"-"_s));
    }
}

TEST(SharedIndicatorSeries, ASpentBudgetLeavesEachRunItsOwnSeries)
{
    const FrozenBars bars = sharedSeriesBars();
    const StrategyModel model = indicatorModel("ema", test::texts({{"period", "3"}}), "inner", "value");
    const int inner = nodeIndex(model, u"inner"_s);
    const int x = nodeIndex(model, u"x"_s);
    const struct {
        const char *name;
        qsizetype budget;
        bool innerShared;
        bool xShared;
    } cases[] = {
        {"no budget", 0, false, false},
        {"room for one series", 1, true, false},
        {"room for both", SharedIndicatorSeries::defaultBudgetBytes, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SharedIndicatorSeries shared(bars, c.budget);
        const IndicatorNodes one(model, bars, &shared);
        const IndicatorNodes other(model, bars, &shared);
        EXPECT_EQ(one.series(inner, 0) == other.series(inner, 0), c.innerShared);
        EXPECT_EQ(one.series(x, 0) == other.series(x, 0), c.xShared);
        EXPECT_EQ(valuesOf(*one.series(x, 0)), valuesOf(*other.series(x, 0)));
    }
}

TEST(SharedIndicatorSeries, ASeriesIsComputedOnceForAllThreadsAndAFailureKeepsNothing)
{
    const FrozenBars bars = sharedSeriesBars();
    SharedIndicatorSeries shared(bars);
    const SharedIndicatorSeries::Key key{u"ema"_s, u"period=5\n"_s, {&bars.values[3]}};
    // A failing computation reaches its caller and is not kept.
    EXPECT_EQ(test::refusalOf([&] {
                  shared.find(key, []() -> std::vector<Series> { throw EngineFailure(u"invalid_value"_s, u"x"_s); });
              }),
              test::refusal("invalid_value", "x"));
    constexpr int threads = 8;
    std::atomic<int> computed{0};
    std::latch start(threads);
    std::vector<const SharedIndicatorSeries::Outputs *> found(threads, nullptr);
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) {
        pool.emplace_back([&, i] {
            start.arrive_and_wait();
            found[size_t(i)] = shared.find(key, [&] {
                ++computed;
                return std::vector<Series>(1, Series(bars.size()));
            });
        });
    }
    for (std::thread &thread : pool)
        thread.join();
    EXPECT_EQ(computed.load(), 1);
    for (const SharedIndicatorSeries::Outputs *series : found)
        EXPECT_EQ(series, found.front());
    ASSERT_NE(found.front(), nullptr);
}

// Preparing against another thread that is computing one series at that
// moment: an absent series is computed and kept, the one being computed is
// passed over at once (with every series that reads it), a kept one is
// given as it is, a failure keeps nothing and a spent budget gives none.
TEST(SharedIndicatorSeries, PreparingComputesWhatNobodyTookAndPassesOverWhatAnotherThreadComputes)
{
    const FrozenBars bars = sharedSeriesBars();
    const SharedIndicatorSeries::Key ema5{u"ema"_s, u"period=5\n"_s, {&bars.values[3]}};
    const SharedIndicatorSeries::Key ema6{u"ema"_s, u"period=6\n"_s, {&bars.values[3]}};
    const auto oneSeries = [&] { return std::vector<Series>(1, Series(bars.size())); };
    const auto neverComputed = []() -> std::vector<Series> {
        ADD_FAILURE() << "computed a series that was kept or taken";
        return {};
    };
    SharedIndicatorSeries shared(bars);
    // Another thread computes ema5 until this one has prepared.
    std::latch computing(1);
    std::latch prepared(1);
    std::thread other([&] {
        shared.find(ema5, [&] {
            computing.count_down();
            prepared.wait();
            return oneSeries();
        });
    });
    computing.wait();
    EXPECT_EQ(shared.prepare(ema5, neverComputed), nullptr);
    int computed = 0;
    const SharedIndicatorSeries::Outputs *kept = shared.prepare(ema6, [&] {
        ++computed;
        return oneSeries();
    });
    EXPECT_EQ(computed, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(shared.find(ema6, neverComputed), kept);
    EXPECT_EQ(shared.prepare(ema6, neverComputed), kept);
    // A model's "inner" average while another thread computes it: preparing
    // passes over it and over "x", which reads it.
    const StrategyModel model = indicatorModel("ema", test::texts({{"period", "3"}}), "inner", "value");
    const int x = nodeIndex(model, u"x"_s);
    const SharedIndicatorSeries::Key innerKey{u"ema"_s, u"period=4\n"_s, {&bars.values[3]}};
    const auto xKey = [](const SharedIndicatorSeries::Outputs *inner) {
        return SharedIndicatorSeries::Key{u"ema"_s, u"period=3\n"_s, {&inner->front().series}};
    };
    std::latch innerComputing(1);
    std::latch innerPrepared(1);
    std::thread innerThread([&] {
        shared.find(innerKey, [&] {
            innerComputing.count_down();
            innerPrepared.wait();
            return oneSeries();
        });
    });
    innerComputing.wait();
    EXPECT_NO_THROW(IndicatorNodes::prepare(model, shared));
    innerPrepared.count_down();
    prepared.count_down();
    other.join();
    innerThread.join();
    bool xAbsent = false;
    shared.find(xKey(shared.find(innerKey, neverComputed)), [&] {
        xAbsent = true;
        return oneSeries();
    });
    EXPECT_TRUE(xAbsent);
    // With nobody computing, preparing computes both, and a run reads them.
    SharedIndicatorSeries fresh(bars);
    IndicatorNodes::prepare(model, fresh);
    const SharedIndicatorSeries::Outputs *freshInner = fresh.find(innerKey, neverComputed);
    const SharedIndicatorSeries::Outputs *freshX = fresh.find(xKey(freshInner), neverComputed);
    const IndicatorNodes run(model, bars, &fresh);
    const IndicatorNodes alone(model, bars);
    EXPECT_EQ(run.series(x, 0), &freshX->front().series);
    EXPECT_EQ(valuesOf(*run.series(x, 0)), valuesOf(*alone.series(x, 0)));
    // A failure reaches the caller and keeps nothing; no budget, no series.
    const SharedIndicatorSeries::Key ema7{u"ema"_s, u"period=7\n"_s, {&bars.values[3]}};
    EXPECT_EQ(test::refusalOf([&] {
                  shared.prepare(ema7, []() -> std::vector<Series> { throw EngineFailure(u"invalid_value"_s, u"x"_s); });
              }),
              test::refusal("invalid_value", "x"));
    computed = 0;
    EXPECT_NE(shared.prepare(ema7, [&] {
        ++computed;
        return oneSeries();
    }),
              nullptr);
    EXPECT_EQ(computed, 1);
    SharedIndicatorSeries none(bars, 0);
    EXPECT_EQ(none.prepare(ema5, neverComputed), nullptr);
}

} // namespace
} // namespace tavrin
