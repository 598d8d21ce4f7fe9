// The run methods: what preflight refuses (code and path), the lifecycle of
// a run (start, poll, page, cancel, close) and the skipped decisions a
// report explains.

#include "peers/quant_engine/engine_test_support.h"
#include "peers/quant_engine/strategy/strategy_run_support.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/strategy/node_value.h"

#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::node;
using test::wire;

// Gives `count` bars that open and close at one price, with the high 2 above and the low 2 below.
// Prices repeat every eight bars: 100, 104, 106, 110, 112, 110, 106, 104, then 100 again. Prices
// stay between 100 and 112, which other tests rely on, such as the one whose cash cap of 50 must
// buy nothing.
std::vector<test::CsvBar> risingBars(int count)
{
    std::vector<test::CsvBar> bars;
    for (int i = 0; i < count; ++i) {
        // Up four bars, down four: the averages cross every few bars.
        const int step = (i / 4) % 2 == 0 ? i % 4 : 4 - i % 4;
        // `i % 2` adds 1 on odd bars, so the way up and the way down differ slightly in slope. Bar
        // 3 has step 3 and gives 100 + 9 + 1 = 110; bar 4 has step 4 and gives 112.
        const QString price = QString::number(100 + step * 3 + i % 2);
        bars.push_back({i, price, QString::number(price.toInt() + 2), QString::number(price.toInt() - 2), price});
    }
    return bars;
}

// The close of the one-minute bar opening `minute` minutes into 2024.
qint64 closeNsOfMinute(int minute)
{
    // 1704067200 is the Unix time in seconds at which 2024 starts. A bar is known by its close,
    // hence the `+ 1`: minute 0 gives 1704067260000000000. The LL factors keep the arithmetic in
    // 64 bits, since nanoseconds since 1970 do not fit into 32.
    return (1704067200LL + (minute + 1) * 60LL) * 1000000000LL;
}

// The example: two EMAs of the close, their crossings feeding an entry and
// an exit.
JsonObject example(const JsonObject &entrySettings = {}, const JsonObject &context = {},
                   const QStringList &capabilities = {u"desk.order-trigger/1"_s})
{
    // The order of nodes matters to the refusal tests, which name them by index: the cross takes 0
    // to 4, the entry is 5, the exit 6, and a node appended by `withNode` becomes 7.
    JsonArray nodes = test::emaCrossNodes(u"2"_s, u"5"_s);
    nodes.append(node(u"entry"_s, u"entry"_s, entrySettings));
    nodes.append(node(u"exit"_s, u"exit"_s));
    JsonArray wires = test::emaCrossWires();
    // These two follow the six wires of the cross, so they are wires 6 and 7 and one added by
    // `withWire` is wire 8, the index the refusal paths expect.
    wires.append(wire(u"up"_s, u"result"_s, u"entry"_s, u"condition"_s));
    wires.append(wire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s));
    return test::runRequest(nodes, wires, context, {u"entry"_s, u"exit"_s}, capabilities);
}

// Applies `edit` to a copy of the request's strategy and puts the copy back under the same key.
// The request is taken by value, so the caller's stays as it was; without the insert the edit
// would be lost.
JsonObject edited(JsonObject request, const std::function<void(JsonObject &strategy)> &edit)
{
    JsonObject strategy = request.value(u"strategy").asObject();
    edit(strategy);
    request.insert(u"strategy"_s, strategy);
    return request;
}

// Appends the node last, so the indexes of the nodes already there, and the paths that name them,
// do not shift. Calls can be nested to build up a strategy, as the cycle case does.
JsonObject withNode(const JsonObject &request, const JsonObject &extra)
{
    // The nodes array is read out, extended and inserted again for the same reason as the strategy
    // in `edited`: the append changes only the local array.
    return edited(request, [&](JsonObject &strategy) {
        JsonArray nodes = strategy.value(u"nodes").asArray();
        nodes.append(extra);
        strategy.insert(u"nodes"_s, nodes);
    });
}

// Appends the wire last and does not check that its ends exist, so a test can hand the engine a
// wire to an unknown port or a second wire into an occupied input.
JsonObject withWire(const JsonObject &request, const JsonObject &extra)
{
    return edited(request, [&](JsonObject &strategy) {
        JsonArray wires = strategy.value(u"wires").asArray();
        wires.append(extra);
        strategy.insert(u"wires"_s, wires);
    });
}

// These requests are refused by `backtest.open` itself, before a bar has been sent. What open lets
// through and start refuses is covered by the next test.
TEST(BacktestRuns, PreflightRefusesWhatTheEngineDoesNotRunWithACodeAndAPath)
{
    // A refusal is a code and a path into the request, with array positions counted from 0. In the
    // capability row the first one is known and the second is not, so the path ends in 1. The row
    // with a second wire into an input blames the wire that came later, 8, and not the one already
    // in place.
    const struct {
        const char *name;
        JsonObject request;
        QStringList refusal;
    } rows[] = {
        {"unknown kind", withNode(example(), node(u"x"_s, u"ma"_s)),
         test::refusal("unsupported_kind", "request.strategy.nodes.7.kind")},
        {"live quotes", withNode(example(), node(u"q"_s, u"quotes"_s)),
         test::refusal("unsupported_kind", "request.strategy.nodes.7.kind")},
        {"unknown setting", example(test::texts({{"colour", "red"}})),
         test::refusal("unsupported_setting", "request.strategy.nodes.5.settings.colour")},
        {"side outside its choices", example(test::texts({{"side", "both"}})),
         test::refusal("invalid_value", "request.strategy.nodes.5.settings.side")},
        {"order type outside its choices", example(test::texts({{"orderType", "iceberg"}})),
         test::refusal("invalid_value", "request.strategy.nodes.5.settings.orderType")},
        {"stop order with IOC", example(test::texts({{"orderType", "stop"}, {"timeInForce", "IOC"}})),
         test::refusal("invalid_value", "request.strategy.nodes.5.settings.timeInForce")},
        {"BARS without a count", example(test::texts({{"timeInForce", "BARS"}, {"validBars", "0"}})),
         test::refusal("invalid_value", "request.strategy.nodes.5.settings.validBars")},
        {"limit at no price", example(test::texts({{"orderType", "limit"}, {"limitPrice", "0"}})),
         test::refusal("invalid_value", "request.strategy.nodes.5.settings.limitPrice")},
        {"missing capability", example({}, {}, {u"desk.order-trigger/1"_s, u"signals.multisource/1"_s}),
         test::refusal("missing_capability", "request.requiredCapabilities.1")},
        {"wire to an unknown port", withWire(example(), wire(u"bars"_s, u"close"_s, u"entry"_s, u"colour"_s)),
         test::refusal("invalid_wire", "request.strategy.wires.8.input")},
        {"second wire into an input", withWire(example(), wire(u"bars"_s, u"open"_s, u"fast"_s, u"price"_s)),
         test::refusal("invalid_wire", "request.strategy.wires.8.input")},
        {"cycle without a delay",
         withWire(withWire(withNode(example(), node(u"sum"_s, u"add"_s)), wire(u"sum"_s, u"value"_s, u"sum"_s, u"a"_s)),
                  wire(u"bars"_s, u"close"_s, u"sum"_s, u"b"_s)),
         test::refusal("cyclic_strategy", "request.strategy.nodes.7")},
        {"unknown parameter reference", example(test::texts({{"quantity", "$size"}})),
         test::refusal("invalid_value", "request.strategy.nodes.5.settings.quantity")},
        {"policy that is no action", [] {
             // The policies stand beside the strategy at the top level of the request, so this row
             // changes the request directly and does not go through `edited`.
             JsonObject request = example();
             request.insert(u"policies"_s, JsonArray{u"fast"_s});
             return request;
         }(),
         test::refusal("invalid_value", "request.policies.0")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The checks in this loop are EXPECTs, so a row that fails does not hide the result of the
        // rows after it.
        const test::EngineAnswer answer = test::engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, row.request}});
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.refusal(), row.refusal);
    }
}

// Open and append accept all of these rows; the refusal comes from start, the first call that has
// both the settings and the whole CSV.
TEST(BacktestRuns, StartRefusesBadBarsAndSettingsAndUnknownRuns)
{
    const struct {
        const char *name;
        JsonObject request;
        QString csv;
        QStringList refusal;
    } rows[] = {
        {"wrong header", example(), u"open,high\n1,2\n"_s, test::refusal("invalid_bars", "csv")},
        {"a bar that is no decimal", example(),
         test::frozenCsv({{0, u"1"_s, u"2"_s, u"0.5"_s, u"x"_s}}), test::refusal("invalid_bars", "csv.2")},
        {"times that do not increase", example(),
         test::frozenCsv({{5, u"1"_s, u"2"_s, u"0.5"_s, u"1"_s}, {5, u"1"_s, u"2"_s, u"0.5"_s, u"1"_s}}),
         test::refusal("invalid_bars", "csv.3")},
        {"leverage above 1000", example({}, test::texts({{"capitalModel", "linear_margin"}, {"leverage", "1001"}})),
         test::frozenCsv(risingBars(3)), test::refusal("invalid_value", "request.strategy.context.leverage")},
        {"negative fee", example({}, test::texts({{"feeBps", "-1"}})), test::frozenCsv(risingBars(3)),
         test::refusal("invalid_value", "request.strategy.context.feeBps")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const test::EngineAnswer opened = test::engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, row.request}});
        // The later calls need the run's handle, so a failed open ends the test here.
        ASSERT_TRUE(opened.ok);
        const JsonValue run = opened.body.value(u"run");
        // Append must succeed even for the text with the wrong header: it only collects text, and
        // what the text says is judged at start.
        EXPECT_TRUE(test::engineCall(u"backtest.append"_s, JsonObject{{u"run"_s, run}, {u"csv"_s, row.csv}}).ok);
        EXPECT_EQ(test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}}).refusal(), row.refusal);
        // A run whose start was refused still exists and must be closed. The poll after it shows
        // that closing forgets the handle: the same value is then an unknown run.
        EXPECT_TRUE(test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}}).ok);
        EXPECT_EQ(test::engineCall(u"backtest.poll"_s, JsonObject{{u"run"_s, run}}).refusal(),
                  test::refusal("unknown_run", "run"));
    }
}

// Exchanges two characters throughout a text, as the client does.
QString exchanged(QString text, QChar a, QChar b)
{
    // Both directions are handled in one pass. Two replacements in a row would merge the
    // characters: turning newlines into bars and then bars into newlines would leave no bar at
    // all. In one pass `1|2\n` becomes `1\n2|`, and a second call with the same pair gives the
    // first text back.
    for (QChar &c : text)
        c = c == a ? b : c == b ? a : c;
    return text;
}

TEST(BacktestRuns, TheExchangedCsvAndPagesCarryTheSameBarsAndReport)
{
    // A blank line and an instrument id with a "|" and a quote: the
    // exchange must give both back exactly.
    QString csv = test::frozenCsv(risingBars(30), u"X|'Q"_s);
    csv.insert(csv.indexOf(u'\n') + 1, u"\n"_s);
    // The reference report, made from the CSV sent as it is. The run below uses the same request
    // and the same bars, but sends and reads them in exchanged form.
    const JsonObject plain = test::runToEnd(example(test::texts({{"quantity", "5"}, {"cashCap", "100000"}})), csv);
    ASSERT_EQ(plain.value(u"status"), JsonValue(u"completed"_s));
    EXPECT_EQ(plain.value(u"instrument"), JsonValue(u"X|'Q"_s));
    // Thirty bars are counted although the text has a blank line after the header, so the blank
    // line is skipped and not taken for a bar.
    EXPECT_EQ(plain.value(u"bars"), JsonValue(qint64(30)));

    const test::EngineAnswer opened = test::engineCall(
        u"backtest.open"_s, JsonObject{{u"request"_s, example(test::texts({{"quantity", "5"}, {"cashCap", "100000"}}))}});
    ASSERT_TRUE(opened.ok);
    const JsonValue run = opened.body.value(u"run");
    // The row separators travel as `|`, and the `|` inside the instrument id travels as a newline.
    // The engine has to undo this before it splits the text into rows, or the id would break its
    // row in two.
    const QString swapped = exchanged(csv, u'\n', u'|');
    // Pieces of 700 characters end wherever they happen to, also within a row or a number, so the
    // engine must join the appends in the order they came before it reads them.
    for (qsizetype offset = 0; offset < swapped.size(); offset += 700)
        ASSERT_TRUE(test::engineCall(u"backtest.append"_s,
                                     JsonObject{{u"run"_s, run}, {u"csv_swapped"_s, swapped.mid(offset, 700)}})
                        .ok);
    // One append carries its text under `csv` or under `csv_swapped`. Both keys together are
    // refused, with the path naming the swapped one, and the run can still be started afterwards.
    EXPECT_EQ(test::engineCall(u"backtest.append"_s,
                               JsonObject{{u"run"_s, run}, {u"csv"_s, u""_s}, {u"csv_swapped"_s, u""_s}})
                  .refusal(),
              test::refusal("invalid_value", "csv_swapped"));
    ASSERT_TRUE(test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}}).ok);
    // Start returns before the run has ended, so the state is polled. The loop ends on anything
    // other than `running`, so a run that ends in another state cannot hang the test.
    while (test::engineCall(u"backtest.poll"_s, JsonObject{{u"run"_s, run}}).body.value(u"state")
           == JsonValue(u"running"_s))
        std::this_thread::yield();
    // `swapped` is the encoding the pages below ask for; another name is refused and not answered
    // with plain text. The refusal leaves the finished run readable.
    EXPECT_EQ(test::engineCall(u"backtest.page"_s,
                               JsonObject{{u"run"_s, run}, {u"offset"_s, u"0"_s}, {u"encoding"_s, u"base64"_s}})
                  .refusal(),
              test::refusal("invalid_value", "encoding"));
    QByteArray text;
    // Offsets are strings, and `next_offset` is handed back as received, never computed here. It
    // is null after the last page, which ends the loop.
    for (JsonValue offset(u"0"_s); !offset.isNull();) {
        const test::EngineAnswer page = test::engineCall(
            u"backtest.page"_s, JsonObject{{u"run"_s, run}, {u"offset"_s, offset}, {u"encoding"_s, u"swapped"_s}});
        ASSERT_TRUE(page.ok);
        // The exchange maps one character to one character, so it can be undone page by page,
        // wherever a page was cut. The report's quotation marks arrive as apostrophes, which need
        // no escape inside a JSON string, and the apostrophe in the instrument id arrives as a
        // quotation mark.
        text += exchanged(page.body.value(u"text").toString(), u'"', u'\'').toUtf8();
        offset = page.body.value(u"next_offset");
    }
    test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    // The two reports are compared whole, so a report may hold nothing that differs between two
    // runs of the same request, such as the run's handle or the time it took.
    EXPECT_EQ(Json::parse(text).asObject(), plain);
}

// The quota counts open runs, started or not: these four never get a bar. The test needs all four
// places, so a run left open by another test in the same process would make one of the first four
// opens fail.
TEST(BacktestRuns, AtMostFourRunsAreOpenAtOnce)
{
    std::vector<JsonValue> runs;
    for (int i = 0; i < 4; ++i) {
        const test::EngineAnswer opened = test::engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, example()}});
        ASSERT_TRUE(opened.ok);
        runs.push_back(opened.body.value(u"run"));
    }
    EXPECT_EQ(test::engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, example()}}).refusal(),
              test::refusal("run_quota", "request"));
    // Closing gives the places back, which the open after this loop shows. That last run is closed
    // too, so that the tests after this one find the full quota.
    for (const JsonValue &run : runs)
        test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    const test::EngineAnswer again = test::engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, example()}});
    EXPECT_TRUE(again.ok);
    test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, again.body.value(u"run")}});
}

TEST(BacktestRuns, ACancelledRunReportsTheBarsItRan)
{
    // The number of bars is what makes this test work: the run must still be busy when the cancel
    // arrives. With a few dozen bars it could have completed by then, and the state would not be
    // `cancelled`.
    const JsonValue run = test::openAndFeed(example(), test::frozenCsv(risingBars(200000)));
    ASSERT_TRUE(test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}}).ok);
    // The cancel lands while the run goes through its bars; poll until it
    // has ended.
    EXPECT_TRUE(test::engineCall(u"backtest.cancel"_s, JsonObject{{u"run"_s, run}}).ok);
    // Cancel only asks the run to stop. The state can still be `running` for a while, and the
    // report is read only after it has changed.
    test::EngineAnswer polled;
    do
        polled = test::engineCall(u"backtest.poll"_s, JsonObject{{u"run"_s, run}});
    while (polled.body.value(u"state") == JsonValue(u"running"_s));
    EXPECT_EQ(polled.body.value(u"state"), JsonValue(u"cancelled"_s));
    // A cancelled run keeps a report that is read like that of a completed one. No encoding is
    // given here, so the text needs no exchange.
    const test::EngineAnswer page = test::engineCall(u"backtest.page"_s, JsonObject{{u"run"_s, run}, {u"offset"_s, u"0"_s}});
    ASSERT_TRUE(page.ok);
    QByteArray text = page.body.value(u"text").toString().toUtf8();
    // The report can take several pages, so they are joined until `next_offset` is null; a single
    // page would then not be complete JSON.
    for (JsonValue next = page.body.value(u"next_offset"); !next.isNull();) {
        const test::EngineAnswer more = test::engineCall(u"backtest.page"_s, JsonObject{{u"run"_s, run}, {u"offset"_s, next}});
        text += more.body.value(u"text").toString().toUtf8();
        next = more.body.value(u"next_offset");
    }
    const JsonObject report = Json::parse(text).asObject();
    EXPECT_EQ(report.value(u"status"), JsonValue(u"cancelled"_s));
    // A missing `bars_run` becomes -1 and would pass this check, but it fails the next one,
    // because a table cannot have -1 rows. Together the two say that the run stopped early and
    // that the report has one row for each bar it ran.
    EXPECT_LT(report.value(u"bars_run").asNumber().toInt64().value_or(-1), 200000);
    EXPECT_EQ(test::perBar(report).size(), report.value(u"bars_run").asNumber().toInt64().value_or(-1));
    EXPECT_EQ(test::engineCall(u"backtest.page"_s, JsonObject{{u"run"_s, run}, {u"offset"_s, u"-1"_s}}).refusal(),
              test::refusal("invalid_value", "offset"));
    test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
}

TEST(BacktestRuns, AStopAfterEndsTheRunCancelledAtThatBar)
{
    const QString csv = test::frozenCsv(risingBars(40));
    // The refused values are one more than the 40 bars, a negative number, a number with a leading
    // zero and a word. The limit is checked against the bars appended, so the refusal comes from
    // start, and a new run is fed for each value.
    for (const char *bad : {"41", "-1", "03", "x"}) {
        const JsonValue run = test::openAndFeed(example(), csv);
        EXPECT_EQ(test::engineCall(u"backtest.start"_s, JsonObject{{u"run"_s, run}, {u"stop_after"_s, QString::fromLatin1(bad)}})
                      .refusal(),
                  test::refusal("invalid_value", "stop_after"))
            << bad;
        test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    }
    // The edges: 0 is allowed and runs no bar, and a stop at the last bar is no cancellation,
    // because all 40 bars were run and the report says `completed`.
    const struct {
        const char *stopAfter;
        const char *status;
        qint64 bars;
    } rows[] = {{"25", "cancelled", 25}, {"0", "cancelled", 0}, {"40", "completed", 40}};
    for (const auto &row : rows) {
        const JsonValue run = test::openAndFeed(example(), csv);
        ASSERT_TRUE(test::engineCall(u"backtest.start"_s,
                                     JsonObject{{u"run"_s, run}, {u"stop_after"_s, QString::fromLatin1(row.stopAfter)}})
                        .ok);
        test::EngineAnswer polled;
        do
            polled = test::engineCall(u"backtest.poll"_s, JsonObject{{u"run"_s, run}});
        while (polled.body.value(u"state") == JsonValue(u"running"_s));
        const test::EngineAnswer page =
            test::engineCall(u"backtest.page"_s, JsonObject{{u"run"_s, run}, {u"offset"_s, u"0"_s}});
        // The report of 40 bars fits on one page, so no loop is needed here. With many more bars
        // this assertion would fail, and the pages would have to be joined as in the cancel test.
        ASSERT_TRUE(page.ok && page.body.value(u"next_offset").isNull());
        const JsonObject report = Json::parse(page.body.value(u"text").toString()).asObject();
        EXPECT_EQ(report.value(u"status"), JsonValue(QString::fromLatin1(row.status))) << row.stopAfter;
        EXPECT_EQ(test::perBar(report).size(), row.bars) << row.stopAfter;
        test::engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    }
}

// The per-bar tables cover the bars from the warm-up on, up to where the
// run stopped: every row of the trace and of the equity curve is the bar
// of its close time, and each traced value (an average still warming up
// is null) is the one of a run over all the bars.
TEST(BacktestRuns, ThePerBarTablesHoldTheBarsRunFromTheWarmup)
{
    const QString csv = test::frozenCsv(risingBars(40));
    // The map's keys are the close time in nanoseconds, a space, and node and output, such as
    // `1704067260000000000 slow.value`. It holds the values of a run over all 40 bars without a
    // warm-up, against which the cases below are checked.
    const std::map<QString, JsonValue> whole = test::tracedValues(test::runToEnd(example(), csv));
    ASSERT_EQ(whole.size(), size_t(40 * 4)); // two averages, two crossings
    // The slow average has a period of 5, so one close is not enough for it. Such a value is
    // present in the table as null; it is not left out, or the count of 160 above would not hold.
    EXPECT_TRUE(whole.at(QString::number(closeNsOfMinute(0)) + u" slow.value"_s).isNull());
    EXPECT_FALSE(whole.at(QString::number(closeNsOfMinute(39)) + u" slow.value"_s).isNull());
    // `stop_after` counts from the first bar of the data, the warm-up included: a warm-up of 3 and
    // a stop after 12 leave 12 - 3 = 9 rows, from bar 3 to bar 11. A stop after 2 falls inside the
    // warm-up and leaves none.
    const struct {
        const char *warmup;
        const char *stopAfter; // "" for none
        int first;             // the first bar run (0-based)
        int rows;
    } cases[] = {{"0", "", 0, 40}, {"3", "", 3, 37}, {"3", "12", 3, 9}, {"3", "2", 0, 0}, {"0", "0", 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.warmup) + " " + c.stopAfter);
        JsonObject start;
        // The key is left out of the start call where the case has no stop; an empty text is never
        // sent.
        if (*c.stopAfter)
            start.insert(u"stop_after"_s, QString::fromLatin1(c.stopAfter));
        const JsonObject report =
            test::runToEnd(example({}, test::texts({{"warmupBars", c.warmup}})), csv, start);
        const JsonObject table = report.value(u"chart_trace").toObject().value(u"rows").toObject();
        EXPECT_EQ(table.value(u"rows"), JsonValue(qint64(c.rows)));
        const JsonArray bars = test::perBar(report);
        ASSERT_EQ(bars.size(), c.rows);
        // The expected values come from the run without a warm-up. They can agree only if the bars
        // of the warm-up feed the averages too: the warm-up removes rows, not input. An average
        // that began at bar 3 would start from other closes.
        std::map<QString, JsonValue> expected;
        for (int row = 0; row < c.rows; ++row) {
            const QString close = QString::number(closeNsOfMinute(c.first + row));
            EXPECT_EQ(bars.at(row).toObject().value(u"timestamp_ns"), JsonValue(close)) << row;
            for (const QString &output : {u"fast.value"_s, u"slow.value"_s, u"up.result"_s, u"down.result"_s})
                expected[close + u' ' + output] = whole.at(close + u' ' + output);
        }
        // Comparing the whole maps also catches rows that should not be there, such as one from
        // the warm-up or from after the stop, which a look-up of the expected keys alone would
        // miss.
        EXPECT_EQ(test::tracedValues(report), expected);
    }
}

// The largest drawdown, as the README defines it, from every equity row:
// below each new peak the ratio is taken at every bar. The walk's largest
// fall comes after a higher peak than the run's lowest equity, so a watch
// that kept the lowest equity of an earlier peak would miss it.
TEST(BacktestRuns, TheDrawdownIsTheLargestFallOfEveryBarsEquityFromItsPeak)
{
    std::vector<test::CsvBar> bars;
    // A fixed seed gives the same prices on every run. The unsigned 32-bit product wraps around,
    // which the language defines; a signed one must not overflow.
    quint32 seed = 12345;
    int cents = 15000;
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245u + 12345u;
        // A step lies between -290 and +310 cents, 10 upwards on average, so that the walk keeps
        // finding new peaks between its falls. The clamp holds prices between 80.00 and 300.00.
        cents = std::clamp(cents + int((seed >> 16) % 601) - 290, 8000, 30000);
        // The cents are padded to two digits: 15007 must read 150.07, and without the padding it
        // would read 150.7.
        const QString price = QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
        bars.push_back({i, price, price, price, price});
    }
    const JsonObject report = test::runToEnd(example(test::texts({{"quantity", "200"}})), test::frozenCsv(bars));
    // The sums are done in scaled whole numbers, not in floating point, so the result can be
    // compared with the report digit for digit. The peak starts at 100000, so a fall before the
    // first gain counts as well.
    mpz_class peak = Scaled::integer(100000), largest, fall, equity, lowest = peak, lowestBeforePeak;
    int peaks = 0;
    bool largestAboveAnEarlierLow = false;
    for (const JsonValue &row : test::perBar(report)) {
        ASSERT_TRUE(FixedDecimal::parse(row.toObject().value(u"equity").toString(), equity));
        // A new peak closes the span before it: the lowest equity up to now is kept in
        // `lowestBeforePeak`, to be compared with falls from the new peak.
        if (equity > peak) {
            peak = equity;
            lowestBeforePeak = lowest;
            ++peaks;
        }
        if (equity != peak) {
            // Equity that differs from the peak is below it here, since a higher one has just
            // become the peak. The fall is a share of the peak: from 100000 down to 95000 is 0.05.
            Scaled::divide(fall, peak - equity, peak);
            if (fall > largest) {
                largest = fall;
                // Set again with each larger fall, so in the end it describes the largest. Say
                // equity falls from 100000 to 90000 (0.1), rises to 120000 and falls to 105000
                // (0.125): the larger fall ends above the earlier low of 90000. `peaks > 0` is
                // needed because `lowestBeforePeak` is 0 until the first new peak, and any
                // positive equity would be above that.
                largestAboveAnEarlierLow = peaks > 0 && equity > lowestBeforePeak;
            }
        }
        lowest = std::min(lowest, equity);
    }
    // These three check the walk, not the engine. A change to the seed, the steps or the quantity
    // may give a walk that no longer contains the case, and then the comparison below would prove
    // much less.
    EXPECT_GT(peaks, 5);
    EXPECT_TRUE(largestAboveAnEarlierLow);
    EXPECT_GT(largest, 0);
    EXPECT_EQ(report.value(u"metrics").toObject().value(u"max_drawdown_ratio"), JsonValue(Scaled::text(largest)));
}

TEST(BacktestRuns, DecisionsExplainEverySkippedOrder)
{
    // A cash cap below one contract: every entry signal is skipped, with
    // its reason, and no order is sent.
    const JsonObject report =
        test::runToEnd(example(test::texts({{"quantity", "5"}, {"cashCap", "50"}})), test::frozenCsv(risingBars(40)));
    // Asserted not to be empty, because the loop below would otherwise pass its check on
    // `submitted` without looking at a single decision.
    const JsonArray decisions = report.value(u"decisions").toArray();
    ASSERT_FALSE(decisions.isEmpty());
    bool skippedEntry = false;
    bool flatExit = false;
    for (const JsonValue &row : decisions) {
        const JsonObject decision = row.asObject();
        // `|=` keeps the flag once one row has matched. The cheapest close is 100, so a cap of 50
        // pays for less than one contract whatever the quantity of 5 asks for.
        skippedEntry |= decision.value(u"node") == JsonValue(u"entry"_s)
                        && decision.value(u"outcome") == JsonValue(u"quantity_below_minimum"_s);
        // As no entry is ever filled, an exit signal finds no position to close. It is still
        // listed as a decision, with that as its outcome.
        flatExit |= decision.value(u"node") == JsonValue(u"exit"_s)
                    && decision.value(u"outcome") == JsonValue(u"flat_or_pending_exit"_s);
        EXPECT_NE(decision.value(u"outcome"), JsonValue(u"submitted"_s));
    }
    EXPECT_TRUE(skippedEntry);
    EXPECT_TRUE(flatExit);
    EXPECT_TRUE(report.value(u"fills").toArray().isEmpty());
    // The trace holds the crossings with their inputs, for the replay log.
    const JsonArray columns = report.value(u"chart_trace").toObject().value(u"columns").toArray();
    const auto up = std::find_if(columns.begin(), columns.end(),
                                 [](const JsonValue &c) { return c.asObject().value(u"node") == JsonValue(u"up"_s); });
    // Ends the test if the column is missing, because `up` is dereferenced next.
    ASSERT_NE(up, columns.end());
    // The inputs name the outputs wired into the crossing's ports, written like the keys of the
    // traced values, so a reader can find the numbers that made it cross.
    EXPECT_EQ(up->asObject().value(u"inputs"), JsonValue(test::texts({{"a", "fast.value"}, {"b", "slow.value"}})));
}

TEST(BacktestRuns, PendingLimitAndStopOrdersFillWhenTheBarReachesThem)
{
    // One entry at the first close; the bars after it reach its prices or
    // not. The last bar opens on the next day.
    const QString csv = test::frozenCsv({{0, u"100"_s, u"102"_s, u"98"_s, u"100"_s},
                                         {1, u"100"_s, u"101"_s, u"97"_s, u"99"_s},
                                         {2, u"95"_s, u"96"_s, u"90"_s, u"92"_s},
                                         {3, u"105"_s, u"110"_s, u"104"_s, u"108"_s},
                                         {1440, u"108"_s, u"109"_s, u"100"_s, u"101"_s}});
    // The comparison is close greater than 0. Only `a` is wired; `b` gets its 0 in the node
    // itself. It holds from the first bar on, so the entry is decided at the first close and can
    // fill from bar 2.
    JsonArray nodes{node(u"bars"_s, u"bars"_s),
                    node(u"always"_s, u"compare"_s, test::texts({{"type", "price"}, {"operator", "greater"}}),
                         test::texts({{"b", "0"}}))};
    // The second wire leads to `entry`, which is not yet among the nodes; the loop adds it with
    // the settings of the row.
    const JsonArray wires{wire(u"bars"_s, u"close"_s, u"always"_s, u"a"_s),
                          wire(u"always"_s, u"result"_s, u"entry"_s, u"condition"_s)};
    // Bars count from 1. A limit of 97 is met by the low of bar 2; one of 96 is first met in bar
    // 3, which opens at 95 and fills there. Stops pay 10 bps of slippage, 101 * 1.001 = 101.101,
    // while limits and stop-limits do not. The stop of 101 with limit 99 is triggered by the high
    // of bar 2 but does not use that bar's low of 97: it fills at the open of bar 3.
    const struct {
        const char *name;
        JsonObject settings;
        const char *status; // the order's last status
        const char *price;  // of its fill, or ""
        qint64 bar;         // of its fill or its end
    } rows[] = {
        {"limit reached by the low", test::texts({{"orderType", "limit"}, {"limitPrice", "97"}}), "filled", "97", 2},
        {"limit under an open below it", test::texts({{"orderType", "limit"}, {"limitPrice", "96"}}), "filled", "95", 3},
        {"stop reached by the high, slipped", test::texts({{"orderType", "stop"}, {"stopPrice", "101"}}), "filled",
         "101.101", 2},
        {"stop over an open above it", test::texts({{"orderType", "stop"}, {"stopPrice", "104"}}), "filled", "105.105", 4},
        {"stop-limit within its limit", test::texts({{"orderType", "stop_limit"}, {"stopPrice", "106"}, {"limitPrice", "107"}}),
         "filled", "106", 4},
        {"stop-limit waiting for its limit",
         test::texts({{"orderType", "stop_limit"}, {"stopPrice", "101"}, {"limitPrice", "99"}}), "filled", "95", 3},
        {"limit for two bars", test::texts({{"orderType", "limit"}, {"limitPrice", "50"}, {"timeInForce", "BARS"}, {"validBars", "2"}}),
         "cancelled_expired", "", 3},
        {"limit at once or never", test::texts({{"orderType", "limit"}, {"limitPrice", "50"}, {"timeInForce", "IOC"}}),
         "cancelled_expired", "", 2},
        {"limit for the day", test::texts({{"orderType", "limit"}, {"limitPrice", "50"}, {"timeInForce", "DAY"}}),
         "cancelled_expired", "", 5},
        {"limit until cancelled", test::texts({{"orderType", "limit"}, {"limitPrice", "50"}}), "cancelled_end_of_data", "", 5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        JsonArray strategyNodes = nodes;
        strategyNodes.append(node(u"entry"_s, u"entry"_s, row.settings));
        const JsonObject report = test::runToEnd(
            test::runRequest(strategyNodes, wires, test::texts({{"slippageBps", "10"}}), {u"entry"_s},
                             {u"desk.order-trigger/1"_s, u"desk.pending-orders/1"_s}),
            csv);
        const JsonArray orders = report.value(u"orders").toArray();
        // The condition stays true on all five bars, yet there is one order: with the default
        // trigger a condition that merely stays true does not ask again. The next test sets
        // `each_bar` to get the other behaviour.
        ASSERT_EQ(orders.size(), 1);
        const JsonObject order = orders.at(0).asObject();
        EXPECT_EQ(order.value(u"status"), JsonValue(QString::fromLatin1(row.status)));
        EXPECT_EQ(order.value(u"kind"), row.settings.value(u"orderType"));
        const JsonArray fills = report.value(u"fills").toArray();
        const JsonArray events = report.value(u"execution_events").toArray();
        // For an order that never filled, the last event is its end, and its time tells at which
        // bar it was given up.
        const JsonObject last = events.at(events.size() - 1).asObject();
        if (*row.price) {
            ASSERT_EQ(fills.size(), 1);
            EXPECT_EQ(fills.at(0).asObject().value(u"price"), JsonValue(QString::fromLatin1(row.price)));
            EXPECT_EQ(fills.at(0).asObject().value(u"bar_index"), JsonValue(row.bar));
        } else {
            EXPECT_TRUE(fills.isEmpty());
            // Bar n of the first four closes n minutes into the day, so two valid bars after the
            // first close end at minute 3. Bar 5 opens at minute 1440 and closes at 1441, and has
            // to be mapped.
            const qint64 minute = row.bar == 5 ? 1441 : row.bar;
            EXPECT_EQ(last.value(u"timestamp_ns"), JsonValue(QString::number((1704067200LL + minute * 60) * 1000000000LL)));
        }
    }
}

TEST(BacktestRuns, AProtectionCancelsAWaitingLimitExitAndClosesAtTheNextOpen)
{
    // The entry fills at the open of bar 2, 100 plus slippage, which puts a 2 % stop near 98. The
    // low of 97 in bar 2 does not sell, as that bar closes at 99. Bar 3 closes at 92, and the
    // position is sold at the open of bar 4.
    const QString csv = test::frozenCsv({{0, u"100"_s, u"102"_s, u"98"_s, u"100"_s},
                                         {1, u"100"_s, u"101"_s, u"97"_s, u"99"_s},
                                         {2, u"95"_s, u"96"_s, u"90"_s, u"92"_s},
                                         {3, u"105"_s, u"110"_s, u"104"_s, u"108"_s}});
    // The entry at the first close with a 2 % stop; the exit, a limit far
    // above, is asked for at every close and waits from the second.
    const JsonArray nodes{node(u"bars"_s, u"bars"_s),
                          node(u"always"_s, u"compare"_s, test::texts({{"type", "price"}, {"operator", "greater"}}),
                               test::texts({{"b", "0"}})),
                          node(u"entry"_s, u"entry"_s, test::texts({{"stopLossMode", "percent"}, {"stopLossValue", "2"}})),
                          node(u"exit"_s, u"exit"_s,
                               test::texts({{"orderType", "limit"}, {"limitPrice", "200"}, {"triggerMode", "each_bar"}}))};
    // One condition drives both the entry and the exit. The exit is asked for at every close, but
    // the list of orders below holds a single one: while it waits, no second is placed.
    const JsonArray wires{wire(u"bars"_s, u"close"_s, u"always"_s, u"a"_s),
                          wire(u"always"_s, u"result"_s, u"entry"_s, u"condition"_s),
                          wire(u"always"_s, u"result"_s, u"exit"_s, u"condition"_s)};
    const JsonObject report = test::runToEnd(
        test::runRequest(nodes, wires, test::texts({{"slippageBps", "10"}}), {u"entry"_s, u"exit"_s},
                         {u"desk.order-trigger/1"_s, u"desk.pending-orders/1"_s, u"desk.protective-exit/1"_s}),
        csv);
    // Each order becomes its node, kind and last status, in the order of the report. The waiting
    // exit must be cancelled by the protection, or two orders would be out to sell the same
    // position.
    QStringList orders;
    for (const JsonValue &order : report.value(u"orders").toArray())
        orders.append(order.asObject().value(u"node").toString() + u' ' + order.asObject().value(u"kind").toString() + u' '
                      + order.asObject().value(u"status").toString());
    EXPECT_EQ(orders, (QStringList{u"entry market filled"_s, u"exit limit cancelled_protection"_s,
                                   u"protect.stop_loss market filled"_s}));
    const JsonArray fills = report.value(u"fills").toArray();
    ASSERT_EQ(fills.size(), 2);
    // The open of bar 4 less 10 bps, as slippage works against a sale: 105 * 0.999 = 104.895. The
    // stop's own level plays no part in the price.
    EXPECT_EQ(fills.at(1).asObject().value(u"price"), JsonValue(u"104.895"_s));
    EXPECT_EQ(fills.at(1).asObject().value(u"bar_index"), JsonValue(4));
}

TEST(SignalSessions, AdvancingBarByBarGivesTheBacktestsDecisions)
{
    const std::vector<test::CsvBar> bars = risingBars(60);
    const JsonObject report = test::runToEnd(example(test::texts({{"quantity", "5"}, {"cashCap", "100000"}})),
                                             test::frozenCsv(bars));
    const QStringList decided = test::decidedActions(report);
    // Makes sure there is something to compare; two empty lists would be equal too.
    ASSERT_GE(decided.size(), 4);

    // The session gets the same strategy as the backtest, under `model`, and no bars: those come
    // one at a time with the calls to advance.
    const test::EngineAnswer opened = test::engineCall(
        u"signals.open"_s, JsonObject{{u"model"_s, example(test::texts({{"quantity", "5"}, {"cashCap", "100000"}}))}});
    ASSERT_TRUE(opened.ok) << opened.refusal().join(u' ').toStdString();
    EXPECT_EQ(opened.body.value(u"indicator_profile"), JsonValue(u"tavrin.indicators/3"_s));
    const JsonValue handle = opened.body.value(u"handle");
    QStringList signalled;
    for (size_t i = 0; i < bars.size(); ++i) {
        const test::CsvBar &bar = bars[i];
        // The time of a bar is its close, as in `closeNsOfMinute`. The volume is a constant, which
        // does no harm here since the averages read only the close.
        const JsonObject entry{{u"time_ns"_s, QString::number((1704067200LL + (bar.minute + 1) * 60LL) * 1000000000LL)},
                               {u"open"_s, bar.open}, {u"high"_s, bar.high}, {u"low"_s, bar.low}, {u"close"_s, bar.close},
                               {u"volume"_s, u"10"_s}};
        // The caller states the account and the positions with every call. Here they stay at
        // 100000 and no position, so the session is never told of a fill, and what it signals
        // comes from the bars.
        const test::EngineAnswer advanced = test::engineCall(
            u"signals.advance"_s, JsonObject{{u"handle"_s, handle}, {u"decision"_s, true}, {u"bars"_s, JsonArray{entry}},
                                             {u"account"_s, test::texts({{"equity", "100000"}, {"cash", "100000"}})},
                                             {u"positions"_s, JsonArray()}});
        ASSERT_TRUE(advanced.ok) << advanced.refusal().join(u' ').toStdString();
        for (const JsonValue &intent : advanced.body.value(u"intents").toArray())
            signalled.append(QString::number(i + 1) + u' ' + intent.asObject().value(u"node").toString());
    }
    EXPECT_EQ(signalled, decided);
    EXPECT_TRUE(test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, handle}}).ok);
    // A second close is refused, which shows that the first one removed the session.
    EXPECT_EQ(test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, handle}}).refusal(),
              test::refusal("unknown_handle", "handle"));
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// A feed session warmed up on closed bars and then fed bar by bar, with
// quotes of another stream beside the bars, decides at the same closes as
// the backtest of those bars.
TEST(SignalSessions, FeedBatchesAfterAWarmupGiveTheBacktestsDecisions)
{
    constexpr size_t warmup = 20;
    const std::vector<test::CsvBar> bars = risingBars(60);
    const JsonObject report = test::runToEnd(example(test::texts({{"quantity", "5"}, {"cashCap", "100000"}})),
                                             test::frozenCsv(bars));
    // The second argument restricts the list to decisions after the first 20 bars, since the
    // session below may not signal while it warms up. Its first possible signal is at bar 21.
    const QStringList decided = test::decidedActions(report, qint64(warmup));
    ASSERT_GE(decided.size(), 2);

    const test::EngineAnswer opened = test::engineCall(
        u"signals.open"_s, JsonObject{{u"model"_s, example(test::texts({{"quantity", "5"}, {"cashCap", "100000"}}))}});
    ASSERT_TRUE(opened.ok) << opened.refusal().join(u' ').toStdString();
    const JsonValue handle = opened.body.value(u"handle");
    const auto closeNs = [&](size_t i) { return (1704067200LL + (bars[i].minute + 1) * 60LL) * 1000000000LL; };
    // A closed bar as an event of the stream `live.0`, the one the strategy decides on, stamped
    // with its close.
    const auto barEvent = [&](size_t i) {
        const test::CsvBar &bar = bars[i];
        return JsonObject{{u"stream"_s, "live.0"}, {u"sample_ns"_s, QString::number(closeNs(i))},
                          {u"values"_s, JsonObject{{u"open"_s, bar.open}, {u"high"_s, bar.high}, {u"low"_s, bar.low},
                                                   {u"close"_s, bar.close}, {u"volume"_s, u"10"_s}}}};
    };
    // A quote of the other stream, stamped 1000 ns before the close of bar `i`, so that it can be
    // sent in a batch of its own ahead of the bar without breaking the order of time.
    const auto quoteEvent = [&](size_t i) {
        return JsonObject{{u"stream"_s, "live.1"}, {u"sample_ns"_s, QString::number(closeNs(i) - 1000)},
                          {u"values"_s, JsonObject{{u"close"_s, bars[i].close}, {u"ask"_s, bars[i].close}, {u"bid"_s, bars[i].close}}}};
    };
    // Sends one batch. `decision` says whether the batch may produce intents, and `timeNs` is the
    // time of the request, which must be later than that of the one before; none of the events
    // sent here is stamped later than its request.
    const auto step = [&](bool decision, qint64 timeNs, const JsonArray &events) {
        return test::engineCall(u"signals.advance_multi"_s,
                                JsonObject{{u"handle"_s, handle}, {u"decision"_s, decision},
                                           {u"account"_s, test::texts({{"equity", "100000"}, {"cash", "100000"}})},
                                           {u"positions"_s, JsonArray()}, {u"time_ns"_s, QString::number(timeNs)},
                                           {u"events"_s, events}});
    };

    JsonArray warm;
    for (size_t i = 0; i < warmup; ++i)
        warm.append(barEvent(i));
    // All 20 bars go in one request without a decision, timed at the last of their closes. They
    // bring the averages to where the backtest has them at bar 20, and whatever crosses on the way
    // must give no intents.
    const test::EngineAnswer warmed = step(false, closeNs(warmup - 1), warm);
    ASSERT_TRUE(warmed.ok) << warmed.refusal().join(u' ').toStdString();
    EXPECT_TRUE(warmed.body.value(u"intents").toArray().isEmpty());
    EXPECT_EQ(warmed.body.value(u"bars"), JsonValue(QString::number(warmup)));

    // The chart's columns pair with the values of every sample.
    const auto expectChart = [](const JsonObject &answer, qsizetype samples) {
        const qsizetype columns = answer.value(u"chart_columns").toArray().size();
        EXPECT_GT(columns, 0);
        EXPECT_EQ(answer.value(u"chart_sample").toObject().value(u"values").toArray().size(), columns);
        const JsonArray list = answer.value(u"chart_samples").toArray();
        // An ASSERT inside a lambda leaves only the lambda, so after a wrong number of samples the
        // test itself goes on.
        ASSERT_EQ(list.size(), samples);
        for (const JsonValue &sample : list)
            EXPECT_EQ(sample.toObject().value(u"values").toArray().size(), columns);
    };
    // The warm-up batch returns one chart sample for each of its bars, not just the latest, and
    // the last one carries the close of bar 20.
    expectChart(warmed.body, qsizetype(warmup));
    EXPECT_EQ(warmed.body.value(u"chart_samples").toArray().at(qsizetype(warmup) - 1).toObject().value(u"timestamp_ns"),
              JsonValue(QString::number(closeNs(warmup - 1))));

    QStringList signalled;
    for (size_t i = warmup; i < bars.size(); ++i) {
        // A batch of quotes alone decides nothing.
        const test::EngineAnswer quoted = step(true, closeNs(i) - 1000, JsonArray{quoteEvent(i)});
        ASSERT_TRUE(quoted.ok) << quoted.refusal().join(u' ').toStdString();
        EXPECT_TRUE(quoted.body.value(u"intents").toArray().isEmpty());
        // The quote is sent a second time, now together with the bar. Neither the repetition nor
        // the quote's earlier time may disturb the decision, and the chart gets one sample, for
        // the bar alone.
        const test::EngineAnswer advanced = step(true, closeNs(i), JsonArray{barEvent(i), quoteEvent(i)});
        ASSERT_TRUE(advanced.ok) << advanced.refusal().join(u' ').toStdString();
        expectChart(advanced.body, 1);
        for (const JsonValue &intent : advanced.body.value(u"intents").toArray())
            signalled.append(QString::number(i + 1) + u' ' + intent.asObject().value(u"node").toString());
    }
    EXPECT_EQ(signalled, decided);
    // Request times must rise.
    EXPECT_EQ(step(true, closeNs(bars.size() - 1), JsonArray{}).refusal(), test::refusal("invalid_value", "time_ns"));
    // The refused request has not ended the session: its handle is still known and closes
    // normally.
    EXPECT_TRUE(test::engineCall(u"signals.close"_s, JsonObject{{u"handle"_s, handle}}).ok);
}

} // namespace
} // namespace tavrin
