#include "app/quant/ziv/ziv_playback_data.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/ziv/native_replay_pnl.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"
#include "ziv_engine_runs.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// What a case changes in a copy of a real report: its engine report, its
// input, its Python logs.
struct Parts {
    JsonObject report;
    JsonObject input;
    JsonArray pythonLogs;
};

ZivResultReport changed(const ZivResultReport &real, const std::function<void(Parts &)> &change)
{
    Parts parts{real.report(), real.input(), real.pythonLogs()};
    change(parts);
    return ZivResultReport(ZivNativeReplay(real.replay().resultId(), real.replay().status(),
                                           parts.report.value(u"frames").toArray()),
                           parts.report, real.request(), parts.input, parts.pythonLogs, real.pythonPlots(),
                           real.runId(), real.created(), real.name());
}

// The report with every row of one of its lists passed through a change.
void eachRow(JsonObject &object, const char16_t *key, const std::function<void(JsonObject &, qsizetype)> &change)
{
    JsonArray rows;
    qsizetype index = 0;
    for (const JsonValue &row : object.value(key).toArray()) {
        JsonObject copy = row.toObject();
        change(copy, index++);
        rows.append(copy);
    }
    object.insert(QString::fromUtf16(key), rows);
}

void setMainCsv(Parts &parts, const QString &csv)
{
    JsonObject stream = zivMainStream(parts.input);
    stream.insert(u"csv"_s, csv);
    parts.input = zivRunInput(stream);
}

std::string outcomeOf(const ZivResultReport &report)
{
    try {
        ZivPlaybackData::fromReport(report);
        return "ok";
    } catch (const TavrinException &failure) {
        return failure.toString().toStdString();
    }
}

class ZivPlaybackDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        runs_ = new test::EngineRuns;
        twelve_ = new ZivResultReport(runs_->run(test::longShortRequest(), test::flatBarsInput(test::twelveBars())));
    }
    static void TearDownTestSuite()
    {
        delete twelve_;
        delete runs_;
    }

    static test::EngineRuns *runs_;
    static ZivResultReport *twelve_;
};

test::EngineRuns *ZivPlaybackDataTest::runs_ = nullptr;
ZivResultReport *ZivPlaybackDataTest::twelve_ = nullptr;

// Closed, realised and unrealised profit after each of the twelve bars,
// worked out by hand from the engine's rules: 10 bought at 107 on bar 3, 5
// sold at 112 on bar 5 and 5 at 97 on bar 8, 4 sold short at 96 on bar 10
// and covered at 100 on bar 12, a fee of 10 bps on every fill.
struct ProfitRow {
    const char *closed, *realized, *unrealized;
};
const ProfitRow kTwelveBarProfit[12] = {
    {"0", "0", "0"},           {"0", "0", "0"},           {"0", "-1.07", "0"},      {"0", "-1.07", "40"},
    {"25", "23.37", "25"},     {"25", "23.37", "5"},      {"25", "23.37", "-40"},   {"-25", "-27.115", "0"},
    {"-25", "-27.115", "0"},   {"-25", "-27.499", "0"},   {"-25", "-27.499", "-12"}, {"-41", "-43.899", "0"},
};

TEST_F(ZivPlaybackDataTest, TwelveBarsOfALongAShortAndAPartialExitSplitTheProfitExactly)
{
    const ZivPlaybackData data = ZivPlaybackData::fromReport(*twelve_);
    ASSERT_EQ(data.bars().size(), 12u);
    ASSERT_TRUE(data.performance());
    const auto &snapshots = data.performance()->snapshots();
    ASSERT_EQ(snapshots.size(), 12u);
    for (int bar = 1; bar <= 12; ++bar) {
        const JsonObject &point = snapshots[size_t(bar - 1)].values;
        const ProfitRow &want = kTwelveBarProfit[bar - 1];
        EXPECT_EQ(point.value(u"bar_index"), JsonValue(bar));
        EXPECT_EQ(point.value(u"closed_pnl"), JsonValue(want.closed)) << bar;
        EXPECT_EQ(point.value(u"realized_pnl"), JsonValue(want.realized)) << bar;
        EXPECT_EQ(point.value(u"unrealized_pnl"), JsonValue(want.unrealized)) << bar;
        const JsonObject figures = snapshots[size_t(bar - 1)].result.performance();
        EXPECT_EQ(figures.value(u"closed_pnl"), JsonValue(want.closed));
        EXPECT_EQ(data.bars()[size_t(bar - 1)].value(u"close"), JsonValue(test::twelveBars()[size_t(bar - 1)].price));
    }
    // The positions carry their marks and open profit: the long at bar 4
    // (10 at 107, close 111), the short at bar 11 (4 at 96, close 99).
    const JsonObject longAt4 = snapshots[3].values.value(u"positions").toArray().at(0).toObject();
    EXPECT_EQ(longAt4.value(u"mark"), JsonValue(u"111"_s));
    EXPECT_EQ(longAt4.value(u"unrealized_pnl"), JsonValue(u"40"_s));
    const JsonObject shortAt11 = snapshots[10].values.value(u"positions").toArray().at(0).toObject();
    EXPECT_EQ(shortAt11.value(u"side"), JsonValue(u"short"_s));
    EXPECT_EQ(shortAt11.value(u"unrealized_pnl"), JsonValue(u"-12"_s));
    EXPECT_EQ(snapshots[10].values.value(u"margin").toObject().value(u"used"), JsonValue(u"384"_s));

    // Every fill on the bar it filled on; one of the three closing trades
    // won after fees.
    QList<int> fillBars;
    for (const JsonObject &fill : data.fills())
        fillBars.append(int(*fill.value(u"bar_index").asNumber().toInt64()));
    EXPECT_EQ(fillBars, (QList<int>{3, 5, 8, 10, 12}));
    const JsonObject last = snapshots.back().result.performance();
    EXPECT_EQ(last.value(u"final_equity"), JsonValue(u"9956.101"_s));
    EXPECT_EQ(last.value(u"total_fees"), JsonValue(u"2.899"_s));
    EXPECT_EQ(last.value(u"fill_count"), JsonValue(5));
    EXPECT_EQ(last.value(u"sell_fill_count"), JsonValue(3));
    EXPECT_EQ(last.value(u"win_ratio"), JsonValue(u"0.3333333333333333333333333333333333"_s));
    EXPECT_EQ(last.value(u"max_drawdown_amount"), JsonValue(u"92.269"_s));
    EXPECT_EQ(data.performance()->at(0), std::nullopt);
    EXPECT_EQ(data.performance()->at(99)->barIndex, 12);
    EXPECT_EQ(data.performance()->window(4, 6).size(), 3u);
    EXPECT_TRUE(data.performance()->window(6, 4).empty());

    // The journal's entries of a bar keep their order: the bar, the
    // signals and orders, the fill and its position update.
    QStringList bar5;
    for (const QuantReplayLog &entry : data.logs()) {
        if (entry.barIndex == 5)
            bar5.append(entry.title);
    }
    EXPECT_EQ(bar5, (QStringList{u"行情推进"_s, u"卖出 · 已成交"_s, u"持仓成交更新"_s}));
}

TEST_F(ZivPlaybackDataTest, TheSharedCashJournalGivesTheClosedProfitWhenNoMarginBalanceIsThere)
{
    // The report of a run whose accounts share one cash balance: the
    // journal of BTCUSDT's realised profit after each of its closing fills,
    // and a second account's; no frame carries a margin balance.
    const JsonArray fills = twelve_->report().value(u"fills").toArray();
    const auto entry = [&](qsizetype fill, const char *gross, int sequence) {
        return JsonObject{{u"after"_s, JsonObject{{u"realized_gross"_s, QString::fromLatin1(gross)}}},
                          {u"timestamp_ns"_s, fills.at(fill).toObject().value(u"timestamp_ns")},
                          {u"sequence"_s, QString::number(sequence)}};
    };
    const ZivResultReport shared = changed(*twelve_, [&](Parts &parts) {
        parts.report.insert(u"profile"_s, QString::fromUtf16(kZivSharedCashProfile));
        parts.report.insert(u"journal"_s,
                            JsonArray{JsonObject{{u"account"_s, u"BTCUSDT"_s},
                                                 {u"entries"_s, JsonArray{entry(1, "25", 1), entry(2, "-25", 2), entry(4, "-41", 3)}}},
                                      JsonObject{{u"account"_s, u"ETHUSDT"_s}, {u"entries"_s, JsonArray{entry(3, "3", 1)}}}});
        eachRow(parts.report, u"frames", [](JsonObject &frame, qsizetype) {
            JsonObject account = frame.value(u"account").toObject();
            account.insert(u"margin"_s, JsonObject());
            frame.insert(u"account"_s, account);
        });
    });
    const ZivPlaybackData data = ZivPlaybackData::fromReport(shared);
    // A record counts at the first close after it; ETHUSDT's 3 from bar
    // 10's open on.
    const char *closed[12] = {"0", "0", "0", "0", "25", "25", "25", "-25", "-25", "-22", "-22", "-38"};
    for (size_t i = 0; i < 12; ++i) {
        const JsonObject &point = data.performance()->snapshots()[i].values;
        EXPECT_EQ(point.value(u"closed_pnl"), JsonValue(closed[i])) << i + 1;
        const QuantDecimal realized = QuantDecimal::parse(QString::fromLatin1(closed[i])) - QuantDecimal::parse(point.value(u"fees").toString());
        EXPECT_EQ(point.value(u"realized_pnl"), JsonValue(realized.toString()));
        EXPECT_EQ(point.value(u"unrealized_pnl"),
                  JsonValue((QuantDecimal::parse(point.value(u"equity").toString()) - QuantDecimal::parse(u"10000") - realized)
                                .toString()));
    }
    // A journal that does not read leaves every point without profit keys.
    const std::vector<std::pair<const char *, std::function<void(JsonArray &)>>> faults = {
        {"a repeated account", [](JsonArray &journal) { journal.append(journal.at(0)); }},
        {"an account without entries",
         [](JsonArray &journal) { journal.append(JsonObject{{u"account"_s, u"X"_s}, {u"entries"_s, JsonArray()}}); }},
        {"an entry without realised profit",
         [](JsonArray &journal) {
             journal.append(JsonObject{{u"account"_s, u"X"_s},
                                       {u"entries"_s, JsonArray{JsonObject{{u"timestamp_ns"_s, 1}, {u"sequence"_s, 1}}}}});
         }},
    };
    for (const auto &[name, fault] : faults) {
        const ZivPlaybackData broken = ZivPlaybackData::fromReport(changed(shared, [&](Parts &parts) {
            JsonArray journal = parts.report.value(u"journal").toArray();
            fault(journal);
            parts.report.insert(u"journal"_s, journal);
        }));
        for (const QuantReplaySnapshot &snapshot : broken.performance()->snapshots())
            EXPECT_FALSE(snapshot.values.contains(u"closed_pnl")) << name;
    }
}

// Two instruments on one cash, run by the engine (entries and exits on the
// close's first bar past a level): BTCUSDT goes long 60 at 106 on bar 3
// and sells at 99 on bar 7; ETHUSDT's short of 60 at bar 3's open finds
// the cash that BTCUSDT's long took at that instant (its fill comes first)
// and is refused; its next short is sized at bar 4's close to what is left
// (38 at 94) and covered at 90 on bar 7, after BTCUSDT's sale. Fees 10 bps.
TEST_F(ZivPlaybackDataTest, AnEngineRunOnOneSharedCashSplitsItsProfitByItsJournal)
{
    const auto settings = [](std::initializer_list<std::pair<QString, QString>> pairs) {
        JsonObject out;
        for (const auto &[key, value] : pairs)
            out.insert(key, value);
        return out;
    };
    const JsonObject request = test::levelsRequest(
        {{"long", "105", "greater", "entry", settings({{u"side"_s, u"long"_s}, {u"quantity"_s, u"60"_s}, {u"cashCap"_s, u"100000"_s}})},
         {"flat", "100", "less", "exit", settings({{u"side"_s, u"long"_s}})},
         {"short", "95", "less", "entry", settings({{u"side"_s, u"short"_s}, {u"quantity"_s, u"60"_s}, {u"cashCap"_s, u"100000"_s}})},
         {"cover", "98", "greater", "exit", settings({{u"side"_s, u"short"_s}})}},
        {u"desk.short-selling/1"_s, QString::fromUtf16(kZivSharedCashProfile)});
    const auto bars = [](std::initializer_list<const char *> prices) {
        std::vector<test::FlatBar> out;
        for (const char *price : prices)
            out.push_back({int(out.size()), QString::fromLatin1(price)});
        return out;
    };
    const JsonObject input{
        {u"streams"_s,
         JsonArray{JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, test::flatBarsCsv(bars({"100", "106", "106", "110", "110", "99", "99"}))}},
                   JsonObject{{u"id"_s, u"eth"_s},
                              {u"csv"_s, test::flatBarsCsv(bars({"100", "94", "96", "94", "94", "99", "90"}), u"ETHUSDT"_s)}}}},
        {u"main"_s, u"main"_s}};
    const ZivResultReport run = runs_->run(request, input);
    const JsonObject &report = run.report();
    ASSERT_EQ(report.value(u"profile"), JsonValue(QString::fromUtf16(kZivSharedCashProfile)));

    // The journal: an account per instrument, its entries numbered over
    // the run, the two sales of bar 7's open in stream order.
    QStringList journal;
    for (const JsonValue &row : report.value(u"journal").toArray()) {
        for (const JsonValue &entry : row.toObject().value(u"entries").toArray())
            journal.append(row.toObject().value(u"account").toString() + u' '
                           + QString::number(*entry.toObject().value(u"sequence").asNumber().toInt64()) + u' '
                           + entry.toObject().value(u"after").toObject().value(u"realized_gross").toString() + u' '
                           + entry.toObject().value(u"after").toObject().value(u"cash").toString());
    }
    EXPECT_EQ(journal, (QStringList{u"BTCUSDT 1 0 3633.64"_s, u"BTCUSDT 3 -420 5992.128"_s,
                                    u"ETHUSDT 2 0 58.068"_s, u"ETHUSDT 4 152 9712.708"_s}));
    // The refused short, and the orders in the order they were placed.
    QStringList orders;
    for (const JsonValue &order : report.value(u"orders").toArray())
        orders.append(order.toObject().value(u"symbol").toString() + u' ' + order.toObject().value(u"status").toString());
    EXPECT_EQ(orders, (QStringList{u"BTCUSDT filled"_s, u"ETHUSDT rejected_short_restricted"_s, u"ETHUSDT filled"_s,
                                   u"BTCUSDT filled"_s, u"ETHUSDT filled"_s, u"ETHUSDT cancelled_end_of_data"_s}));

    // The terminal's reader: the closed profit from the journal, the
    // positions of both instruments marked at their own closes.
    struct Step {
        const char *equity, *fees, *closed, *unrealized;
    };
    const Step steps[7] = {{"10000", "0", "0", "0"},           {"10000", "0", "0", "0"},
                           {"9993.64", "6.36", "0", "0"},      {"10233.64", "6.36", "0", "240"},
                           {"10230.068", "9.932", "0", "240"}, {"9380.068", "9.932", "0", "-610"},
                           {"9712.708", "19.292", "-268", "0"}};
    const ZivPlaybackData data = ZivPlaybackData::fromReport(run);
    ASSERT_EQ(data.performance()->snapshots().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const JsonObject &point = data.performance()->snapshots()[i].values;
        EXPECT_EQ(point.value(u"equity"), JsonValue(steps[i].equity)) << i + 1;
        EXPECT_EQ(point.value(u"fees"), JsonValue(steps[i].fees)) << i + 1;
        EXPECT_EQ(point.value(u"closed_pnl"), JsonValue(steps[i].closed)) << i + 1;
        EXPECT_EQ(point.value(u"unrealized_pnl"), JsonValue(steps[i].unrealized)) << i + 1;
    }
    QStringList marked;
    for (const JsonValue &position : data.performance()->snapshots()[5].values.value(u"positions").toArray())
        marked.append(position.toObject().value(u"symbol").toString() + u' ' + position.toObject().value(u"mark").toString()
                      + u' ' + position.toObject().value(u"unrealized_pnl").toString());
    EXPECT_EQ(marked, (QStringList{u"BTCUSDT 99 -420"_s, u"ETHUSDT 99 -190"_s}));
}

TEST_F(ZivPlaybackDataTest, AnEngineRunTradingTwoProductsMarksEachPositionAtItsOwnCloses)
{
    // BTCUSDT's levels trade both products: a long of each above 105, both
    // closed below 100; ETHUSDT's prices come from a bars node bound to its
    // own dataset.
    const JsonObject eth = test::texts({{"symbol", "ETHUSDT"}});
    JsonObject request = test::levelsRequest(
        {{"long", "105", "greater", "entry", test::texts({{"quantity", "10"}, {"cashCap", "100000"}})},
         {"ethLong", "105", "greater", "entry",
          test::texts({{"symbol", "ETHUSDT"}, {"quantity", "20"}, {"cashCap", "100000"}})},
         {"flat", "100", "less", "exit", {}},
         {"ethFlat", "100", "less", "exit", eth}},
        {u"desk.multi-instrument/1"_s, u"desk.asof-data/1"_s});
    JsonObject strategy = request.value(u"strategy").toObject();
    JsonArray nodes = strategy.value(u"nodes").toArray();
    nodes.append(test::strategyNode(u"eth"_s, u"bars"_s, test::texts({{"symbol", "ETHUSDT"}, {"dataset", "eth-1m"}})));
    strategy.insert(u"nodes"_s, nodes);
    request.insert(u"strategy"_s, strategy);
    request.insert(u"dataBindings"_s,
                   JsonArray{test::texts({{"nodeId", "eth"}, {"symbol", "ETHUSDT"}, {"timeframe", "1m"},
                                          {"dataset", "eth-1m"}, {"trainingDataset", ""}, {"validationDataset", ""},
                                          {"alignment", "latest_closed"}, {"maxAgeSeconds", "86400"}})});
    const auto bars = [](std::initializer_list<const char *> prices) {
        std::vector<test::FlatBar> out;
        for (const char *price : prices)
            out.push_back({int(out.size()), QString::fromLatin1(price)});
        return out;
    };
    const JsonObject input = zivRunInput(
        JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, test::flatBarsCsv(bars({"100", "106", "106", "110", "110", "99", "99"}))}},
        {JsonObject{{u"id"_s, u"data.1"_s},
                    {u"csv"_s, test::flatBarsCsv(bars({"50", "52", "51", "55", "54", "48", "47"}), u"ETHUSDT"_s)}}});
    const ZivResultReport run = runs_->run(request, input);
    EXPECT_EQ(run.report().value(u"journal").toArray().size(), 2);

    // Bought at bar 3's opens (106 and 51), held through bar 6, sold at
    // bar 7's: each position is marked at its own product's close.
    const ZivPlaybackData data = ZivPlaybackData::fromReport(run);
    ASSERT_EQ(data.performance()->snapshots().size(), 7u);
    const struct {
        size_t bar;
        QStringList positions; // "symbol mark open profit"
        const char *unrealized;
    } steps[] = {{2, {}, "0"},
                 {4, {u"BTCUSDT 110 40"_s, u"ETHUSDT 55 80"_s}, "120"},
                 {6, {u"BTCUSDT 99 -70"_s, u"ETHUSDT 48 -60"_s}, "-130"},
                 {7, {}, "0"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.bar);
        const JsonObject &point = data.performance()->snapshots()[step.bar - 1].values;
        QStringList marked;
        for (const JsonValue &position : point.value(u"positions").toArray())
            marked.append(position.toObject().value(u"symbol").toString() + u' '
                          + position.toObject().value(u"mark").toString() + u' '
                          + position.toObject().value(u"unrealized_pnl").toString());
        EXPECT_EQ(marked, step.positions);
        EXPECT_EQ(point.value(u"unrealized_pnl"), JsonValue(QString::fromLatin1(step.unrealized)));
    }
    // Closed at 99 and 47: the closed profit of both.
    EXPECT_EQ(data.performance()->snapshots()[6].values.value(u"closed_pnl"), JsonValue(u"-150"_s));
}

TEST_F(ZivPlaybackDataTest, OnlyProcessedBarsPlayAndOnlyTheMainInstrumentsFills)
{
    // Two warm-up bars before the first the engine processed; a fill of
    // another instrument, one without a symbol; Python logs before the
    // first bar, on bar 3 and on no bar.
    std::vector<test::FlatBar> bars{{-2, u"90"_s}, {-1, u"91"_s}};
    for (const test::FlatBar &bar : test::twelveBars())
        bars.push_back(bar);
    const ZivResultReport report = changed(*twelve_, [&](Parts &parts) {
        setMainCsv(parts, test::flatBarsCsv(bars));
        eachRow(parts.report, u"fills", [](JsonObject &fill, qsizetype index) {
            if (index == 0)
                fill.insert(u"symbol"_s, u"ETHUSDT"_s);
            if (index == 1)
                fill.remove(u"symbol");
        });
        const auto log = [](const char *source, const char *message, const char *level) {
            return JsonObject{{u"source_sequence"_s, QString::fromLatin1(source)}, {u"timestamp_ns"_s, u"1704067380000000000"_s},
                              {u"message"_s, QString::fromLatin1(message)}, {u"level"_s, QString::fromLatin1(level)}};
        };
        parts.pythonLogs = JsonArray{log("3", "on three", "error"), log("0", "before", "info"), log("77", "nowhere", "info")};
    });
    const ZivPlaybackData data = ZivPlaybackData::fromReport(report);
    ASSERT_EQ(data.bars().size(), 12u);
    EXPECT_EQ(data.bars().front().value(u"close"), JsonValue(u"100"_s));
    ASSERT_EQ(data.fills().size(), 4u);
    EXPECT_EQ(data.fills().front().value(u"id"), JsonValue(u"fill:2"_s));
    EXPECT_EQ(data.fills().front().value(u"bar_index"), JsonValue(5));
    EXPECT_EQ(data.logs().front().title, u"Python"_s);
    EXPECT_EQ(data.logs().front().barIndex, 0);
    EXPECT_EQ(data.logs().front().message, u"before"_s);
    QStringList bar3;
    for (const QuantReplayLog &entry : data.logs()) {
        if (entry.barIndex == 3)
            bar3.append(entry.title + (entry.error ? u"!"_s : QString()));
    }
    EXPECT_EQ(bar3, (QStringList{u"行情推进"_s, u"Python!"_s})) << "the ETHUSDT fill writes no entry";
    for (const QuantReplayLog &entry : data.logs())
        EXPECT_NE(entry.message, u"nowhere"_s);

    // Without an initial equity there is no performance; the positions
    // are joined all the same.
    const ZivPlaybackData bare = ZivPlaybackData::fromReport(changed(*twelve_, [](Parts &parts) {
        JsonObject metrics = parts.report.value(u"metrics").toObject();
        metrics.remove(u"initial_equity");
        parts.report.insert(u"metrics"_s, metrics);
    }));
    EXPECT_FALSE(bare.performance());
    EXPECT_EQ(bare.logs().size(), ZivPlaybackData::fromReport(*twelve_).logs().size());
}

TEST_F(ZivPlaybackDataTest, AFillFindsItsBarWhenTheTextsOfTheirSourcesMatch)
{
    // The engine writes sources as integers; a record may hold them as
    // texts. The fills fall on bars 3, 5, 8, 10 and 12: the first names
    // its bar as the text "3", the second as "05" and the third as "+8"
    // (other texts, so no bar), the fourth stays an integer, and the fifth
    // stays an integer while its bar's point holds the text "12".
    int textPoints = 0;
    const ZivResultReport report = changed(*twelve_, [&textPoints](Parts &parts) {
        eachRow(parts.report, u"fills", [](JsonObject &fill, qsizetype index) {
            const QString source = resultText(fill.value(u"source_sequence"));
            if (index == 0)
                fill.insert(u"source_sequence"_s, source);
            if (index == 1)
                fill.insert(u"source_sequence"_s, u"0"_s + source);
            if (index == 2)
                fill.insert(u"source_sequence"_s, u"+"_s + source);
        });
        eachRow(parts.report, u"equity_curve", [&textPoints](JsonObject &point, qsizetype) {
            if (point.value(u"source_sequence") == JsonValue(12)) {
                point.insert(u"source_sequence"_s, u"12"_s);
                ++textPoints;
            }
        });
    });
    ASSERT_EQ(textPoints, 1);
    const ZivPlaybackData data = ZivPlaybackData::fromReport(report);
    QList<int> fillBars;
    for (const JsonObject &fill : data.fills())
        fillBars.append(int(*fill.value(u"bar_index").asNumber().toInt64()));
    EXPECT_EQ(fillBars, (QList<int>{3, 10, 12}));
}

TEST_F(ZivPlaybackDataTest, FaultsOfTheReportFailWithTheirOwnTexts)
{
    const QString csv = zivMainStream(twelve_->input()).value(u"csv").toString();
    QStringList lines = csv.split(u'\n');
    const std::vector<std::pair<std::string, std::function<void(Parts &)>>> cases = {
        {"Bad state: 此运行没有冻结主行情，无法回放 K 线",
         [](Parts &parts) { parts.input.insert(u"main"_s, u"other"_s); }},
        {"Bad state: 此运行没有冻结主行情，无法回放 K 线",
         [](Parts &parts) { parts.input = JsonObject{{u"csv"_s, 7}}; }},
        {"Bad state: 冻结主行情格式不支持回放", [](Parts &parts) { setMainCsv(parts, QString()); }},
        {"Bad state: 冻结主行情格式不支持回放",
         [&](Parts &parts) {
             QStringList swapped = lines;
             swapped[0] = u"instrument_id,timeframe,open_time,close_time,high,open,low,close,volume,is_closed"_s;
             setMainCsv(parts, swapped.join(u'\n'));
         }},
        {"Bad state: 冻结行情列数错误",
         [&](Parts &parts) {
             QStringList shorter = lines;
             shorter[4].chop(5); // one field short
             setMainCsv(parts, shorter.join(u'\n'));
         }},
        {"Bad state: 此次运行没有已处理主行情可供回放",
         [](Parts &parts) {
             eachRow(parts.report, u"equity_curve", [](JsonObject &point, qsizetype) {
                 point.insert(u"timestamp_ns"_s, point.value(u"timestamp_ns").toString() + u"1"_s);
             });
         }},
        // Malformed times and numbers fail with their parse text, never a
        // partial result.
        {"FormatException: Invalid date format: 2024-01-01T00:02:xxZ",
         [&](Parts &parts) {
             QStringList bad = lines;
             bad[2].replace(u"2024-01-01T00:02:00Z"_s, u"2024-01-01T00:02:xxZ"_s);
             setMainCsv(parts, bad.join(u'\n'));
         }},
        {"FormatException: Finite decimal required",
         [](Parts &parts) {
             eachRow(parts.report, u"equity_curve", [](JsonObject &point, qsizetype index) {
                 if (index == 6)
                     point.insert(u"fees"_s, u"1,63"_s);
             });
         }},
        {"Bad state: 持仓的未实现盈亏不是文本",
         [](Parts &parts) {
             eachRow(parts.report, u"frames", [](JsonObject &frame, qsizetype index) {
                 if (index != 4)
                     return;
                 JsonObject account = frame.value(u"account").toObject();
                 JsonObject position = account.value(u"positions").toArray().at(0).toObject();
                 JsonObject own = position.value(u"account").toObject();
                 own.insert(u"unrealized_pnl"_s, 25);
                 position.insert(u"account"_s, own);
                 account.insert(u"positions"_s, JsonArray{position});
                 frame.insert(u"account"_s, account);
             });
         }},
    };
    for (const auto &[expected, change] : cases)
        EXPECT_EQ(outcomeOf(changed(*twelve_, change)), expected);
    EXPECT_EQ(outcomeOf(*twelve_), "ok") << "the copies leave the real report as it was";
}

TEST_F(ZivPlaybackDataTest, AStreamReadInPiecesGivesWhatReadingItInOrderGives)
{
    // The text is read in four pieces side by side, cut after lines near
    // its quarters. A fault in any piece, or in several, fails as the first
    // one in the text; a text with quotes is read as one, into the same
    // bars, and so is a text whose last line has no line end.
    const QString csv = zivMainStream(twelve_->input()).value(u"csv").toString();
    const QStringList lines = csv.split(u'\n');
    ASSERT_GE(lines.size(), 13);
    const auto badClose = [](QString &line, int minute) {
        const QString close = u"2024-01-01T00:%1:00Z"_s.arg(minute, 2, 10, QChar(u'0'));
        ASSERT_TRUE(line.contains(close)) << line.toStdString();
        line.replace(close, close.left(17) + u"xxZ"_s);
    };
    const auto withLines = [&](const std::function<void(QStringList &)> &change) {
        QStringList changedLines = lines;
        change(changedLines);
        return changed(*twelve_, [&](Parts &parts) { setMainCsv(parts, changedLines.join(u'\n')); });
    };
    const std::vector<std::pair<std::string, std::function<void(QStringList &)>>> cases = {
        {"FormatException: Invalid date format: 2024-01-01T00:11:xxZ", [&](QStringList &l) { badClose(l[11], 11); }},
        {"FormatException: Invalid date format: 2024-01-01T00:02:xxZ",
         [&](QStringList &l) {
             l[11].chop(5);
             badClose(l[2], 2);
         }},
        {"Bad state: 冻结行情列数错误",
         [&](QStringList &l) {
             l[2].chop(5);
             badClose(l[11], 11);
         }},
        {"Bad state: 冻结行情列数错误", [](QStringList &l) { l.insert(10, QString()); }}, // a blank line
        {"Bad state: 冻结行情列数错误", [](QStringList &l) { l.insert(4, QString()); }},
        {"Bad state: 冻结行情列数错误", [](QStringList &l) { l.append(QString()); }}, // a blank last line
        {"FormatException: Invalid date format: 2024-01-01T00:05:xxZ",
         [&](QStringList &l) {
             badClose(l[8], 8);
             badClose(l[5], 5);
             l[12].chop(5);
         }},
        {"FormatException: Invalid date format: 2024-01-01T00:08:xxZ", [&](QStringList &l) { badClose(l[8], 8); }},
    };
    for (const auto &[expected, change] : cases)
        EXPECT_EQ(outcomeOf(withLines(change)), expected);
    // The reader's own fault in the second half comes before a bar's in
    // the first: the reader reads the whole text before any record.
    QStringList bareCr = lines;
    bareCr[11].insert(3, u'\r');
    badClose(bareCr[2], 2);
    std::string readerFault = "none";
    try {
        QuantCsvHistoricalDataProvider::readCsvEach(bareCr.join(u'\n'), [](std::span<const QStringView>) {});
    } catch (const TavrinException &failure) {
        readerFault = failure.toString().toStdString();
    }
    EXPECT_NE(readerFault, "none");
    EXPECT_EQ(outcomeOf(withLines([&](QStringList &l) { l = bareCr; })), readerFault);

    const ZivPlaybackData halves = ZivPlaybackData::fromReport(*twelve_);
    const ZivPlaybackData whole = ZivPlaybackData::fromReport(withLines([](QStringList &l) {
        l[11].replace(u"BTCUSDT,"_s, u"\"BTCUSDT\","_s);
    }));
    ASSERT_EQ(whole.bars().size(), halves.bars().size());
    for (size_t i = 0; i < halves.bars().size(); ++i) {
        EXPECT_EQ(whole.bars()[i].columns, halves.bars()[i].columns) << i;
        EXPECT_EQ(whole.bars()[i].closeMicros, halves.bars()[i].closeMicros) << i;
    }
    EXPECT_EQ(whole.fills(), halves.fills());
    EXPECT_EQ(whole.performance()->snapshots().back().values, halves.performance()->snapshots().back().values);

    ASSERT_TRUE(csv.endsWith(u'\n'));
    const ZivPlaybackData unended = ZivPlaybackData::fromReport(withLines([](QStringList &l) { l.removeLast(); }));
    ASSERT_EQ(unended.bars().size(), halves.bars().size());
    for (size_t i = 0; i < halves.bars().size(); ++i)
        EXPECT_EQ(unended.bars()[i].columns, halves.bars()[i].columns) << i;
    EXPECT_EQ(unended.fills(), halves.fills());
}

TEST(NativeReplayPositionPnl, MarksLongsAndShortsExactly)
{
    const auto account = [](const char *quantity, const char *cost) {
        return JsonObject{{u"quantity"_s, QString::fromLatin1(quantity)}, {u"cost"_s, QString::fromLatin1(cost)}};
    };
    struct Case {
        JsonObject account;
        std::optional<QString> mark;
        JsonValue side;
        std::optional<QString> pnl;
    };
    const std::vector<Case> cases = {
        {account("2", "200"), u"105"_s, u"long"_s, u"10"_s},
        {account("-2", "200"), u"105"_s, JsonValue(), u"-10"_s},
        {account("2", "200"), u"105"_s, u"short"_s, u"-10"_s},
        {account("2", "200"), std::nullopt, u"long"_s, std::nullopt},
        {JsonObject{{u"quantity"_s, 2}, {u"cost"_s, u"200"_s}}, u"105"_s, u"long"_s, std::nullopt},
        {JsonObject{{u"unrealized_pnl"_s, u"7.5"_s}}, u"1"_s, u"long"_s, u"7.5"_s},
        {account("0.3", "0.3"), u"1.1"_s, u"long"_s, u"0.03"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nativeReplayPositionPnl(c.account, c.mark, c.side), c.pnl) << Json::compact(c.account).toStdString();
    const JsonObject row = nativeReplayPosition(
        JsonObject{{u"symbol"_s, u"BTC"_s}, {u"side"_s, u"long"_s}, {u"account"_s, account("2", "200")}}, std::nullopt);
    EXPECT_EQ(row.value(u"mark"), JsonValue());
    EXPECT_FALSE(row.contains(u"unrealized_pnl"));
    EXPECT_EQ(row.value(u"symbol"), JsonValue(u"BTC"_s));
}

// A long run is joined in halves: every point keeps its own rows, marked
// at its own bar, in order, whether its account's rows run across the
// middle, change there or are missing.
TEST(NativeReplayPositions, ALongRunsPointsEachGetTheirOwnRowsInOrder)
{
    const int count = 6001;
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    QString csv = u"instrument_id,close_time,close\n"_s;
    // The account's rows change every 700 points (one run straddles the
    // middle); every seventh point has no frame.
    const auto accountAt = [](int i) {
        const int run = i / 700;
        return JsonObject{{u"positions"_s, JsonArray{JsonObject{
                               {u"symbol"_s, u"BTC"_s},
                               {u"side"_s, run % 2 ? u"short"_s : u"long"_s},
                               {u"account"_s, JsonObject{{u"quantity"_s, QString::number(run + 1)}, {u"cost"_s, u"200"_s}}}}}}};
    };
    JsonArray frames;
    QuantReplayPoints points;
    JsonObject account;
    for (int i = 0; i < count; ++i) {
        const QDateTime close = start.addSecs(qint64(i + 1) * 60);
        const QString stamp = QString::number(close.toMSecsSinceEpoch()) + u"000000"_s;
        csv += u"BTC,"_s + close.toString(Qt::ISODate) + u',' + QString::number(100 + i % 50) + u".5\n"_s;
        points.points.push_back(QuantReplayPoint{JsonObject{{u"timestamp_ns"_s, stamp}}, i + 1, {}, -1, -1, std::nullopt});
        if (i % 700 == 0)
            account = accountAt(i);
        if (i % 7 != 0)
            frames.append(JsonObject{{u"phase"_s, u"decision_close"_s}, {u"timestamp_ns"_s, stamp}, {u"account"_s, account}});
    }
    joinNativeReplayPositions(JsonObject{{u"frames"_s, frames}}, JsonObject{{u"csv"_s, csv}}, points, std::nullopt);
    int nextRow = 0;
    for (int i = 0; i < count; ++i) {
        const QuantReplayPoint &point = points.points[size_t(i)];
        if (i % 7 == 0) {
            ASSERT_EQ(point.positionsFirst, -1) << i;
            continue;
        }
        ASSERT_EQ(point.positionsFirst, nextRow) << i;
        ASSERT_EQ(point.positionsEnd, nextRow + 1) << i;
        nextRow = point.positionsEnd;
        const QuantReplayPosition &row = points.positions[size_t(point.positionsFirst)];
        const int run = i / 700;
        const QString mark = QString::number(100 + i % 50) + u".5"_s;
        ASSERT_EQ(row.mark, mark) << i;
        const QuantDecimal value = QuantDecimal::parse(QString::number(run + 1)) * QuantDecimal::parse(mark);
        const QuantDecimal cost = QuantDecimal::parse(u"200"_s);
        ASSERT_EQ(row.computedPnl, run % 2 ? cost - value : value - cost) << i;
    }
    EXPECT_EQ(size_t(nextRow), points.positions.size());
}

TEST(NativeReplayPnl, AMarginBalanceGivesTheClosedProfit)
{
    std::vector<JsonObject> points{JsonObject{{u"source_sequence"_s, 1}, {u"timestamp_ns"_s, u"5"_s},
                                              {u"equity"_s, u"100700"_s}, {u"fees"_s, u"20"_s}}};
    const QHash<QString, JsonObject> snapshots{{u"1:5"_s, JsonObject{{u"margin"_s, JsonObject{{u"balance"_s, u"100500"_s}}}}}};
    joinNativeReplayPnl(JsonObject(), points, snapshots, u"100000"_s);
    EXPECT_EQ(points[0].value(u"closed_pnl"), JsonValue(u"520"_s));
    EXPECT_EQ(points[0].value(u"realized_pnl"), JsonValue(u"500"_s));
    EXPECT_EQ(points[0].value(u"unrealized_pnl"), JsonValue(u"200"_s));
}

TEST(NativeReplayPnl, FeesAndBalancesThatRepeatOrChangeBackGiveEachPointsOwnSplit)
{
    // The fees and the balance stay, change one at a time and come back:
    // a figure read for the point before must never stand for this one.
    struct Case {
        const char *fees, *balance, *equity, *closed, *realized, *unrealized;
    };
    const std::vector<Case> cases = {
        {"20", "100500", "100700", "520", "500", "200"},
        {"20", "100500", "100650", "520", "500", "150"},
        {"30", "100500", "100600", "530", "500", "100"},
        {"30", "100400.5", "100500", "430.5", "400.5", "99.5"},
        {"20", "100400.5", "100500", "420.5", "400.5", "99.5"},
        {"20", "100500", "100500", "520", "500", "0"},
    };
    std::vector<JsonObject> points;
    QHash<QString, JsonObject> snapshots;
    for (size_t i = 0; i < cases.size(); ++i) {
        const QString stamp = QString::number(i + 1) + u"000"_s;
        points.push_back(JsonObject{{u"source_sequence"_s, qint64(i + 1)}, {u"timestamp_ns"_s, stamp},
                                    {u"equity"_s, QString::fromLatin1(cases[i].equity)},
                                    {u"fees"_s, QString::fromLatin1(cases[i].fees)}});
        snapshots.insert(QString::number(i + 1) + u':' + stamp,
                         JsonObject{{u"margin"_s, JsonObject{{u"balance"_s, QString::fromLatin1(cases[i].balance)}}}});
    }
    joinNativeReplayPnl(JsonObject(), points, snapshots, u"100000"_s);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(points[i].value(u"closed_pnl"), JsonValue(cases[i].closed)) << i;
        EXPECT_EQ(points[i].value(u"realized_pnl"), JsonValue(cases[i].realized)) << i;
        EXPECT_EQ(points[i].value(u"unrealized_pnl"), JsonValue(cases[i].unrealized)) << i;
    }
}

JsonObject tagged(int tag)
{
    return JsonObject{{u"tag"_s, tag}};
}

// The tag of the value found, 0 for none.
int tagOf(const JsonObject *found)
{
    return found ? int(found->value(u"tag").asNumber().toInt64().value_or(-1)) : 0;
}

TEST(NativeReplayStamps, KeysMatchAsTheirTextsMatchInAnyOrderTheLaterWinning)
{
    NativeReplayStamps stamps;
    const JsonValue one(1);
    stamps.insert(&one, u"300"_s, tagged(1));
    stamps.insert(&one, u"100"_s, tagged(2)); // out of order
    stamps.insert(&one, u"300"_s, tagged(3)); // the later wins
    stamps.insert(&one, u"0300"_s, tagged(4)); // another text: another key
    const JsonValue oneText(u"1"_s);
    const std::vector<std::tuple<const JsonValue *, JsonValue, int>> cases = {
        {&one, u"300"_s, 3},
        {&oneText, u"300"_s, 3}, // the number 1 and the text "1" read alike
        {&one, JsonValue(300), 3},
        {&one, u"100"_s, 2},
        {&one, u"0300"_s, 4},
        {&one, u"200"_s, 0},
        {&oneText, u"0300"_s, 4},
        {&one, u"300 "_s, 0},
    };
    for (const auto &[first, second, tag] : cases)
        EXPECT_EQ(tagOf(stamps.find(first, second)), tag) << resultText(second).toStdString();

    // Keyed by one value: the frames of a run by their time.
    NativeReplayStamps frames;
    frames.insert(nullptr, JsonValue(100), tagged(5));
    frames.insert(nullptr, u"x"_s, tagged(6));
    EXPECT_EQ(tagOf(frames.find(nullptr, u"100"_s)), 5);
    EXPECT_EQ(tagOf(frames.find(nullptr, u"x"_s)), 6);
    EXPECT_EQ(tagOf(frames.find(nullptr, u"300"_s)), 0);

    // Long integers on both sides of 64 bits keep every digit.
    NativeReplayStamps wide;
    wide.insert(nullptr, u"999999999999999999"_s, tagged(7));
    wide.insert(nullptr, u"1704067260000000000"_s, tagged(8));
    wide.insert(nullptr, u"123456789012345678901234567890"_s, tagged(9));
    wide.insert(nullptr, u"-123456789012345678901234567890"_s, tagged(10));
    const std::vector<std::pair<QString, int>> longKeys = {
        {u"999999999999999999"_s, 7},  {u"1704067260000000000"_s, 8}, {u"1704067260000000001"_s, 0},
        {u"123456789012345678901234567890"_s, 9}, {u"123456789012345678901234567891"_s, 0},
        {u"-123456789012345678901234567890"_s, 10}, {u"12345678901234567890123456789x"_s, 0},
    };
    for (const auto &[text, tag] : longKeys)
        EXPECT_EQ(tagOf(wide.find(nullptr, text)), tag) << text.toStdString();
}

} // namespace
} // namespace tavrin
