#include "app/quant/presentation/live/quant_python_chart_outputs.h"

#include "app/quant/presentation/live/quant_live_chart.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/utils/errors/exceptions.h"

#include "live_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kBarMicros = 1714979289000000; // 2024-05-06T07:08:09Z

JsonObject plot(const QString &series, const QString &time, const QString &value)
{
    return JsonObject{{u"series_id"_s, series}, {u"timestamp"_s, time}, {u"value"_s, value}};
}

QStringList rowTimes(const JsonObject &record)
{
    QStringList times;
    for (const JsonValue &row : record.value(u"rows").toArray())
        times.append(row.toObject().value(u"timestamp").toString());
    return times;
}

TEST(QuantPythonChartOutputsTest, EveryNotationOfAnInstantNamesOneUtcRow)
{
    // A time without a zone is UTC on every machine, here one east of it.
    const test::TimeZoneScope zone("Asia/Shanghai");
    struct Case {
        const char *written;
        const char *row;
    };
    const std::vector<Case> cases{
        {"2024-05-06T07:08:09Z", "2024-05-06T07:08:09.000Z"},
        {"2024-05-06T15:08:09+08:00", "2024-05-06T07:08:09.000Z"},
        {"2024-05-06T07:08:09", "2024-05-06T07:08:09.000Z"},
        {"2024-05-06 07:08:09.5", "2024-05-06T07:08:09.500Z"},
        {"2024-05-06T05:38:09.000250-01:30", "2024-05-06T07:08:09.000250Z"},
        {"2024-05-06T07:08:09.123456+00:00", "2024-05-06T07:08:09.123456Z"},
    };
    for (const Case &c : cases) {
        QuantPythonChartOutputs outputs;
        outputs.commit(u"context.plot"_s, plot(u"fast"_s, QString::fromUtf8(c.written), u"1"_s));
        EXPECT_EQ(rowTimes(outputs.delta()), QStringList{QString::fromUtf8(c.row)}) << c.written;
    }

    // Two notations of one instant share a row; the later value wins.
    QuantPythonChartOutputs outputs;
    outputs.commit(u"context.plot"_s, plot(u"fast"_s, u"2024-05-06T15:08:09+08:00"_s, u"1.5"_s));
    outputs.commit(u"context.plot"_s, plot(u"fast"_s, u"2024-05-06T07:08:09Z"_s, u"2.5"_s));
    outputs.commit(u"context.plot"_s, plot(u"slow"_s, u"2024-05-06T07:08:09"_s, u"3"_s));
    const JsonArray rows = outputs.delta().value(u"rows").toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).toObject().value(u"values"), JsonValue(JsonObject{{u"fast"_s, u"2.5"_s}, {u"slow"_s, u"3"_s}}));
}

TEST(QuantPythonChartOutputsTest, DecorateKeepsEachColumnPairedWithItsValue)
{
    QuantPythonChartOutputs outputs;
    outputs.commit(u"context.plot"_s, plot(u"fast"_s, u"2024-05-06T07:08:09Z"_s, u"1.5"_s));
    outputs.commit(u"context.plot"_s, plot(u"slow"_s, u"2024-05-06T07:07:09Z"_s, u"2"_s));
    const JsonObject engineColumn{{u"node"_s, u"rsi1"_s}, {u"port"_s, u"value"_s}, {u"kind"_s, u"rsi"_s}};
    JsonObject reply{{u"chart_columns"_s, JsonArray{engineColumn}},
                     {u"chart_sample"_s, JsonObject{{u"values"_s, JsonArray{u"55"_s}}}},
                     {u"chart_samples"_s, JsonArray{JsonObject{}, JsonObject{}, JsonObject{}}}};
    outputs.decorate(reply, kBarMicros);

    const JsonArray columns = reply.value(u"chart_columns").toArray();
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns.at(0), JsonValue(engineColumn));
    EXPECT_EQ(columns.at(1), JsonValue(JsonObject{{u"node"_s, u"python.plot.fast"_s}, {u"kind"_s, u"python.plot"_s},
                                                  {u"port"_s, u"value"_s}, {u"settings"_s, JsonObject()},
                                                  {u"inputs"_s, JsonObject()}}));
    EXPECT_EQ(columns.at(2).toObject().value(u"node"), JsonValue(u"python.plot.slow"_s));
    // "slow" has no point at this bar: none.
    const JsonObject sample = reply.value(u"chart_sample").toObject();
    EXPECT_EQ(sample.value(u"values"), JsonValue(JsonArray{u"55"_s, u"1.5"_s, JsonValue()}));
    EXPECT_EQ(reply.value(u"chart_samples"), JsonValue(JsonArray{sample}));
    const JsonObject record = reply.value(u"python_chart").toObject();
    EXPECT_EQ(record.value(u"series"), JsonValue(JsonArray{u"fast"_s, u"slow"_s}));
    EXPECT_EQ(rowTimes(record), (QStringList{u"2024-05-06T07:08:09.000Z"_s, u"2024-05-06T07:07:09.000Z"_s}));

    // A reply without chart keys still gets a column and a value per series;
    // a later series joins from the next decorate on.
    JsonObject bare;
    outputs.decorate(bare, kBarMicros + 60000000);
    EXPECT_EQ(bare.value(u"chart_sample").toObject().value(u"values"), JsonValue(JsonArray{JsonValue(), JsonValue()}));
    EXPECT_FALSE(bare.contains(u"chart_samples"));
    outputs.commit(u"context.plot"_s, plot(u"late"_s, u"2024-05-06T07:10:09Z"_s, u"4"_s));
    JsonObject next;
    outputs.decorate(next, kBarMicros + 120000000);
    EXPECT_EQ(next.value(u"chart_columns").toArray().size(), 3);
    EXPECT_EQ(next.value(u"chart_sample").toObject().value(u"values"),
              JsonValue(JsonArray{JsonValue(), JsonValue(), u"4"_s}));

    // Malformed replies fail.
    for (const auto &[key, value] : std::vector<std::pair<QString, JsonValue>>{
             {u"chart_columns"_s, u"x"_s}, {u"chart_sample"_s, JsonArray()}, {u"chart_sample"_s, JsonObject{{u"values"_s, 1}}}}) {
        JsonObject bad{{key, value}};
        EXPECT_FALSE(test::failureOf([&] { outputs.decorate(bad, kBarMicros); }).isEmpty()) << key.toStdString();
    }
}

TEST(QuantPythonChartOutputsTest, DeltasReportWhatChangedSinceTheLastOne)
{
    QuantPythonChartOutputs outputs;
    outputs.commit(u"context.plot"_s, plot(u"fast"_s, u"2024-05-06T07:08:09Z"_s, u"1"_s));
    outputs.commit(u"context.marker"_s, JsonObject{{u"marker_id"_s, u"m1"_s}, {u"price"_s, u"10"_s}, {u"label"_s, 1}});
    outputs.commit(u"context.marker"_s, JsonObject{{u"marker_id"_s, u"m1"_s}, {u"price"_s, u"11"_s}});
    outputs.commit(u"context.log"_s, JsonObject{{u"message"_s, u"ignored"_s}});
    const JsonObject first = outputs.delta();
    EXPECT_EQ(first.value(u"markers"), JsonValue(JsonArray{JsonObject{{u"marker_id"_s, u"m1"_s}, {u"price"_s, u"11"_s}}}));
    EXPECT_EQ(first.value(u"rows").toArray().size(), 1);

    const JsonObject second = outputs.delta();
    EXPECT_EQ(second, (JsonObject{{u"series"_s, JsonArray{u"fast"_s}}, {u"rows"_s, JsonArray()}, {u"markers"_s, JsonArray()}}));

    // A marker re-sent is reported again; a row rewritten again with the
    // whole row.
    outputs.commit(u"context.marker"_s, JsonObject{{u"marker_id"_s, u"m1"_s}, {u"price"_s, u"12"_s}});
    outputs.commit(u"context.plot"_s, plot(u"slow"_s, u"2024-05-06T07:08:09Z"_s, u"2"_s));
    const JsonObject third = outputs.delta();
    EXPECT_EQ(third.value(u"markers").toArray().size(), 1);
    EXPECT_EQ(third.value(u"rows").toArray().at(0).toObject().value(u"values"),
              JsonValue(JsonObject{{u"fast"_s, u"1"_s}, {u"slow"_s, u"2"_s}}));
}

TEST(QuantPythonChartOutputsTest, AMalformedRequestFailsAfterTheStepsBeforeItsFault)
{
    QuantPythonChartOutputs outputs;
    EXPECT_FALSE(test::failureOf([&] { outputs.commit(u"context.plot"_s, JsonObject{{u"series_id"_s, 5}}); }).isEmpty());
    EXPECT_TRUE(outputs.series().isEmpty());
    EXPECT_EQ(test::failureOf([&] { outputs.commit(u"context.plot"_s, plot(u"a"_s, u"yesterday"_s, u"1"_s)); }),
              u"FormatException: Invalid date format: yesterday"_s);
    EXPECT_EQ(outputs.series(), QStringList{u"a"_s}) << "the series was read before the time";
    JsonObject noValue = plot(u"b"_s, u"2024-05-06T07:08:09Z"_s, {});
    noValue.insert(u"value"_s, 15);
    EXPECT_FALSE(test::failureOf([&] { outputs.commit(u"context.plot"_s, noValue); }).isEmpty());
    EXPECT_FALSE(test::failureOf([&] { outputs.commit(u"context.marker"_s, JsonObject{{u"marker_id"_s, JsonValue()}}); }).isEmpty());

    // Neither failure left a change behind, but both series have columns.
    const JsonObject record = outputs.delta();
    EXPECT_TRUE(record.value(u"rows").toArray().isEmpty());
    EXPECT_TRUE(record.value(u"markers").toArray().isEmpty());
    JsonObject reply;
    outputs.decorate(reply, kBarMicros);
    EXPECT_EQ(reply.value(u"chart_sample").toObject().value(u"values"), JsonValue(JsonArray{JsonValue(), JsonValue()}));
}

TEST(QuantPythonChartOutputsTest, TheLiveChartFilesPlotValuesWithTheBarsSourceAndCollectsTheMarkers)
{
    QuantPythonChartOutputs outputs;
    outputs.commit(u"context.plot"_s, plot(u"fast"_s, u"2024-05-06T15:08:09+08:00"_s, u"101.5"_s));
    outputs.commit(u"context.marker"_s, JsonObject{{u"marker_id"_s, u"buy-1"_s}, {u"timestamp"_s, u"2024-05-06T07:07:09Z"_s}});
    // The plot node as the runner adds it, wired from the bars node.
    const JsonObject model{
        {u"nodes"_s, JsonArray{JsonObject{{u"id"_s, u"bars"_s}, {u"kind"_s, u"bars"_s},
                                          {u"settings"_s, JsonObject{{u"dataset"_s, u"live.0"_s}}}},
                               JsonObject{{u"id"_s, u"python.plot.fast"_s}, {u"kind"_s, u"python.plot"_s},
                                          {u"settings"_s, JsonObject()}}}},
        {u"wires"_s, JsonArray{JsonObject{{u"from"_s, u"bars"_s}, {u"to"_s, u"python.plot.fast"_s},
                                          {u"output"_s, u"close"_s}, {u"input"_s, u"price"_s}}}}};
    QuantLiveChart chart;
    chart.reset(std::make_shared<const JsonObject>(model), {{u"live.0"_s, u"BTCUSDT"_s, u"1m"_s}});
    JsonObject reply;
    outputs.decorate(reply, kBarMicros);
    const qint64 closeMs = kBarMicros / 1000;
    chart.accept({{u"live.0"_s, closeMs,
                   JsonObject{{u"open"_s, u"1"_s}, {u"high"_s, u"1"_s}, {u"low"_s, u"1"_s}, {u"close"_s, u"1"_s}, {u"volume"_s, u"1"_s}}}},
                 reply);
    EXPECT_EQ(chart.sample(u"live.0"_s, closeMs - 60000)->map(), (NativeStudyValues{{u"python.plot.fast.value"_s, 101.5}}));
    ASSERT_EQ(chart.markers().size(), 1);
    EXPECT_EQ(chart.markers().at(0).toObject().value(u"marker_id"), JsonValue(u"buy-1"_s));
}

} // namespace
} // namespace tavrin
