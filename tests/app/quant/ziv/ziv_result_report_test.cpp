/*
 * Builds ZivResultReport objects from small hand-made engine reports and checks what they answer
 * about trials, winner, parameters, metrics and chart surfaces. The helpers trial, request,
 * optimisation and sweepOf make the JSON, and report joins it with a replay. The winner's metrics,
 * the run's metrics and the validation metrics all have different values, so a check shows which
 * source an answer came from. Refusals are compared by message through failure.
 */
#include "app/quant/ziv/ziv_result_report.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The fixed drawdown of 0.05 is what the surface test later reads as 5.0; total_return differs
// where a test passes its own.
JsonObject trial(const char *id, const JsonObject &parameters, const char *totalReturn = "0.1")
{
    return JsonObject{{u"trial"_s, QString::fromLatin1(id)},
                      {u"parameters"_s, parameters},
                      {u"metrics"_s, JsonObject{{u"total_return"_s, QString::fromLatin1(totalReturn)},
                                               {u"max_drawdown_ratio"_s, u"0.05"_s}}},
                      {u"result_id"_s, u"r"_s},
                      {u"score"_s, u"1"_s}};
}

// These are the values a lookup falls back on when a trial does not set a parameter. Only fast has
// a label, so the label fallback can be checked on the other two.
JsonObject request()
{
    return JsonObject{{u"project_id"_s, u"p"_s},
                      {u"desk_strategy"_s,
                       JsonObject{{u"parameters"_s,
                                   JsonArray{JsonObject{{u"id"_s, u"fast"_s}, {u"value"_s, u"20"_s}, {u"label"_s, u"快线"_s}},
                                             JsonObject{{u"id"_s, u"slow"_s}, {u"value"_s, u"60"_s}},
                                             JsonObject{{u"id"_s, u"mode"_s}, {u"value"_s, u"a"_s}}}}}}};
}

// The status argument reaches the report through the replay alone. An engine report without frames
// gives an empty replay, which the optimisation tests rely on.
ZivResultReport report(const JsonObject &engineReport, const char *status = "completed")
{
    return ZivResultReport(ZivNativeReplay(u"result:1"_s, QString::fromLatin1(status), engineReport.value(u"frames").toArray()),
                           engineReport, request(), {}, {}, {}, u"run:1:1"_s, u"1"_s, u"回测"_s);
}

// Three trials over fast and slow; the second wins.
JsonObject optimisation(bool completed = true)
{
    // The fast values stand out of numeric order on purpose, so that a sorted result cannot come
    // from trial order.
    const JsonArray trials{trial("t1", JsonObject{{u"fast"_s, u"10"_s}, {u"slow"_s, u"50"_s}}),
                           trial("t2", JsonObject{{u"fast"_s, u"2.5"_s}, {u"slow"_s, u"50"_s}}, "0.3"),
                           trial("t3", JsonObject{{u"fast"_s, u"2"_s}, {u"slow"_s, u"60"_s}})};
    // The run's own total return of 0.31 differs from the 0.3 recorded in trial t2, although both
    // belong to the winning parameters.
    return JsonObject{{u"metrics"_s, JsonObject{{u"total_return"_s, u"0.31"_s}}},
                      {u"optimization"_s,
                       JsonObject{{u"trials"_s, trials},
                                  {u"winner_parameters"_s, JsonObject{{u"fast"_s, u"2.5"_s}, {u"slow"_s, u"50"_s}}},
                                  {u"completed"_s, completed},
                                  {u"validation"_s, JsonObject{{u"metrics"_s, JsonObject{{u"total_return"_s, u"0.2"_s}}}}}}}};
}

// Returns the message of a TavrinException, or "none" when the call succeeds. Other exception
// types pass through and fail the test.
std::string failure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const TavrinException &error) {
        return error.message().toStdString();
    }
    return "none";
}

TEST(ZivResultReport, APlainBacktestReadsAsTheRequestsOwnRun)
{
    const JsonObject engine{{u"status"_s, u"completed"_s},
                            {u"metrics"_s, JsonObject{{u"total_return"_s, u"0.12"_s}}},
                            {u"frames"_s, JsonArray{JsonObject{{u"bar_index"_s, 1}}, JsonObject{{u"bar_index"_s, 2}}}}};
    const ZivResultReport plain = report(engine);
    EXPECT_TRUE(plain.trials().empty());
    EXPECT_TRUE(plain.dimensions().isEmpty());
    EXPECT_FALSE(plain.winnerTrial());
    // Without an optimisation there is nothing to select, so neither the unknown trial name nor
    // the validation flag changes the answer.
    EXPECT_EQ(plain.selectedReport(u"any"_s, true), engine);
    EXPECT_EQ(plain.selectedMetrics(std::nullopt, false), (JsonObject{{u"total_return"_s, u"0.12"_s}}));
    const ZivResultReport::Texts own = {{u"fast"_s, u"20"_s}, {u"slow"_s, u"60"_s}, {u"mode"_s, u"a"_s}};
    EXPECT_EQ(plain.parametersFor(u"t1"_s), own);
    EXPECT_EQ(plain.replay().at(1), (JsonValue(JsonObject{{u"bar_index"_s, 2}})));
    EXPECT_FALSE(plain.replay().partial());
    // Two frames make 0 and 1 the valid indexes; 2 is the first one past the end.
    EXPECT_EQ(failure([&] { plain.replay().at(2); }),
              "Index out of range: index should be less than 2 (replay frames): 2");
    EXPECT_EQ(failure([&] { plain.replay().at(-1); }).substr(0, 18), "Index out of range");
}

TEST(ZivResultReport, AnOptimisationNamesItsWinnerDimensionsAndChoices)
{
    const ZivResultReport sweep = report(optimisation());
    // mode is in the request but in none of the trials, so it is not a dimension.
    EXPECT_EQ(sweep.dimensions(), (QStringList{u"fast"_s, u"slow"_s}));
    // Ordered as numbers: sorting as text would put 10 ahead of 2.
    EXPECT_EQ(sweep.choices(u"fast"_s), (QStringList{u"2"_s, u"2.5"_s, u"10"_s}));
    ASSERT_TRUE(sweep.winnerTrial());
    // The report names no winning trial; t2 is found because its parameters equal
    // winner_parameters.
    EXPECT_EQ(sweep.winnerTrial()->trial(), u"t2"_s);
    EXPECT_TRUE(sweep.isWinner(u"t2"_s));
    EXPECT_FALSE(sweep.isWinner(std::nullopt));
    // For the winner the run's metrics (0.31) or the validation's (0.2) are returned, not the 0.3
    // stored with the trial. Another trial, such as t1, answers with its own.
    EXPECT_EQ(sweep.selectedMetrics(u"t2"_s, false), (JsonObject{{u"total_return"_s, u"0.31"_s}}));
    EXPECT_EQ(sweep.selectedMetrics(u"t2"_s, true), (JsonObject{{u"total_return"_s, u"0.2"_s}}));
    EXPECT_EQ(sweep.selectedMetrics(u"t1"_s, false).value(u"total_return"), JsonValue(u"0.1"_s));
    // In a sweep, no selection means no metrics, and a trial other than the winner has no full
    // report.
    EXPECT_TRUE(sweep.selectedMetrics(std::nullopt, false).isEmpty());
    EXPECT_TRUE(sweep.selectedReport(u"t1"_s, false).isEmpty());
    // fast and slow come from the trial, mode from the request.
    const ZivResultReport::Texts t3 = {{u"fast"_s, u"2"_s}, {u"slow"_s, u"60"_s}, {u"mode"_s, u"a"_s}};
    EXPECT_EQ(sweep.parametersFor(u"t3"_s), t3);
    const ZivResultReport::Texts best = {{u"fast"_s, u"2.5"_s}, {u"slow"_s, u"50"_s}, {u"mode"_s, u"a"_s}};
    // With no trial named, the winner's parameters are used.
    EXPECT_EQ(sweep.parametersFor(std::nullopt), best);
    const ZivResultReport::Texts labels = {{u"fast"_s, u"快线"_s}, {u"slow"_s, u"slow"_s}, {u"mode"_s, u"mode"_s}};
    EXPECT_EQ(sweep.parameterLabels(), labels);
}

TEST(ZivResultReport, AnUnfinishedOptimisationHasNoWinner)
{
    // Either sign is enough to withhold the winner: the optimisation's own completed flag, or a
    // replay status other than completed. The trial t2 still matches winner_parameters in both
    // reports.
    for (const ZivResultReport &unfinished : {report(optimisation(false)), report(optimisation(), "cancelled")}) {
        EXPECT_FALSE(unfinished.completed());
        EXPECT_FALSE(unfinished.winnerTrial());
        EXPECT_FALSE(unfinished.isWinner(u"t2"_s));
        EXPECT_TRUE(unfinished.selectedReport(u"t2"_s, false).isEmpty());
    }
    // A winner with one entry fewer than the trials' parameters matches none.
    JsonObject shorter = optimisation();
    JsonObject inner = shorter.value(u"optimization").asObject();
    inner.insert(u"winner_parameters"_s, JsonObject{{u"fast"_s, u"2.5"_s}});
    shorter.insert(u"optimization"_s, inner);
    EXPECT_FALSE(report(shorter).winnerTrial());
}

// Has no winner, metrics or completed flag; surface and choices need the trials alone.
JsonObject sweepOf(const JsonArray &trials)
{
    return JsonObject{{u"optimization"_s, JsonObject{{u"trials"_s, trials}}}};
}

TEST(ZivResultReport, TheSurfaceStandsTheTrialsOfTheSliceOnNumericAxes)
{
    const ZivResultReport sweep = report(optimisation());
    // Both dimensions are axes, so the slice has nothing left to fix and all three trials become
    // points.
    const OptimizationResults both = sweep.surface(u"fast"_s, u"slow"_s, {});
    EXPECT_EQ(both.points().size(), size_t(3));
    EXPECT_EQ(both.xAxis().values(), (std::vector<double>{2, 2.5, 10}));
    EXPECT_EQ(both.xAxis().label(), u"快线"_s);
    ASSERT_TRUE(both.pointAt(2.5, 50));
    // Ratios are shown as percentages: 0.3 becomes 30 and 0.05 becomes 5.
    EXPECT_EQ(both.pointAt(2.5, 50)->valueFor(OptimizationMetric::totalReturn), 30.0);
    EXPECT_EQ(both.pointAt(2.5, 50)->valueFor(OptimizationMetric::maxDrawdown), 5.0);
    // Fixing slow at 50 keeps t1 and t2 and drops t3, whose slow is 60.
    const OptimizationResults single = sweep.surface(u"fast"_s, std::nullopt, {{u"slow"_s, u"50"_s}});
    EXPECT_EQ(single.points().size(), size_t(2));
    EXPECT_EQ(single.yAxis().id(), u"__single_axis__"_s);
    EXPECT_EQ(single.yAxis().label(), u"单参数截面"_s);
    EXPECT_TRUE(single.yAxis().isStandIn());
    EXPECT_FALSE(single.xAxis().isStandIn());

    const auto message = [](const ZivResultReport &r, const QString &x, const std::optional<QString> &y) {
        return failure([&] { r.surface(x, y, {}); });
    };
    // Using one parameter for both axes and naming one that is not a dimension are refused alike.
    EXPECT_EQ(message(sweep, u"fast"_s, u"fast"_s), "请选择两个不同的优化参数");
    EXPECT_EQ(message(sweep, u"other"_s, std::nullopt), "请选择两个不同的优化参数");
    // "1" and "1.0" are different texts but the same double, so two trials would share one
    // coordinate.
    const ZivResultReport close = report(sweepOf({trial("a", JsonObject{{u"p"_s, u"1"_s}}), trial("b", JsonObject{{u"p"_s, u"1.0"_s}}),
                                                  trial("c", JsonObject{{u"p"_s, u"2"_s}})}));
    EXPECT_EQ(message(close, u"p"_s, std::nullopt), "参数精度超出图形坐标范围，请查看精确试验表");
    const ZivResultReport words = report(sweepOf({trial("a", JsonObject{{u"p"_s, u"x"_s}})}));
    EXPECT_EQ(message(words, u"p"_s, std::nullopt), "此参数不能用数值轴展示，请查看试验表");
    // Trial b has no q, which is refused like a value that is not a number.
    const ZivResultReport missing = report(sweepOf({trial("a", JsonObject{{u"p"_s, u"1"_s}, {u"q"_s, u"1"_s}}),
                                                    trial("b", JsonObject{{u"p"_s, u"2"_s}})}));
    EXPECT_EQ(message(missing, u"p"_s, u"q"_s), "此参数不能用数值轴展示，请查看试验表");

    const ZivResultReport named = report(sweepOf({trial("a", JsonObject{{u"__single_axis__"_s, u"1"_s}, {u"b"_s, u"true"_s}}),
                                                  trial("b", JsonObject{{u"__single_axis__"_s, u"2"_s}, {u"b"_s, u"false"_s}})}));
    const OptimizationResults flags = named.surface(u"b"_s, std::nullopt, {{u"__single_axis__"_s, u"1"_s}});
    EXPECT_EQ(flags.yAxis().id(), u"___single_axis__"_s);
    // The slice keeps trial a alone, whose b is true, yet the axis holds both values: it spans the
    // choices of all trials. Booleans stand at 0 and 1 and are formatted back to words.
    EXPECT_EQ(flags.xAxis().values(), (std::vector<double>{0, 1}));
    EXPECT_EQ(flags.xAxis().format(1), u"true"_s);
    EXPECT_EQ(flags.xAxis().format(0), u"false"_s);
}

TEST(ZivResultReport, ChoicesOfMixedValuesSortWithoutFailing)
{
    // Numbers compared by value and other texts by spelling can form a cycle: 2 before 10 as
    // numbers, but 10 before 1a before 2 as text. std::sort needs a consistent order, so mixed
    // input must not lead to one.
    JsonArray trials;
    int n = 0;
    for (const char *value : {"b", "10", "9a", "9", "abc", "2", "1e1", "", "x", "-3"})
        trials.append(trial(QByteArray::number(++n).constData(), JsonObject{{u"p"_s, QString::fromLatin1(value)}}));
    const QStringList choices = report(sweepOf(trials)).choices(u"p"_s);
    // Nothing is dropped or merged, not even the empty text, or 10 and 1e1, which are equal as
    // numbers.
    EXPECT_EQ(choices.size(), 10);
    // Neighbouring numbers keep their numeric order.
    EXPECT_LT(choices.indexOf(u"2"_s), choices.indexOf(u"10"_s));
}

} // namespace
} // namespace tavrin
