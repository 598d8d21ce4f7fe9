/*
 * Builds replay records from small JSON texts, turns them into log entries with quantReplayLogs
 * and compares ids, texts and sort keys with written-out values. record() adds the instrument and
 * the complete flag around a replay part, and lines() flattens the entries so that one list
 * comparison covers both order and content. In the expected entries a sequence is three times the
 * event_seq, plus 0 for an order, 1 for the position it moves and 2 for a bar or a finish. Further
 * tests cover refused records, a run of 12000 bars, the order event labels and a run made by the
 * cash book.
 */
#include "app/quant/presentation/replay/quant_replay_logs.h"
#include "app/quant/presentation/replay/quant_replay_order_event.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include "replay_cash_run.h"
#include "replay_failure.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <tuple>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

JsonObject logObject(const char *json)
{
    return Json::parse(QByteArrayView(json)).asObject();
}

// A record with the given replay part over instrument "BTCUSDT".
JsonObject record(const char *replay, bool complete = true)
{
    // Without a state the instrument name would be missing from the messages, so it is fixed here.
    // The complete flag decides whether the finish entry reads as a verified run or as a partial
    // one marked as an error.
    return JsonObject{{u"replay"_s, logObject(replay)},
                      {u"state"_s, logObject(R"({"config": {"instrument": {"instrument_id": "BTCUSDT"}}})")},
                      {u"complete"_s, complete}};
}

// One entry becomes "id | text | barIndex/sequence", with " !" added for an error entry, so a
// wrong sort key or a wrong error mark shows up in the same comparison as a wrong text.
QStringList lines(const std::vector<QuantReplayLog> &log)
{
    QStringList out;
    for (const QuantReplayLog &entry : log)
        out.append(entry.id + u" | "_s + entry.text() + u" | "_s + QString::number(entry.barIndex) + u'/'
                   + QString::number(entry.sequence) + (entry.error ? u" !"_s : QString()));
    return out;
}

TEST(QuantReplayLogs, WritesStartBarsOrdersPositionsAndFinishInEventOrder)
{
    // The events sit in three separate lists, so the log has to merge them by event_seq. The bar
    // of event_seq 5 has no close_time and the orders of 3 and 7 have no time, which brings out
    // the two different placeholders. The order time 08:01 at +08:00 has to come out as 00:01 UTC.
    const JsonObject run = record(R"({
      "bars": [
        {"event_seq": 2, "bar_index": 1, "bar": {"open_time": "2026-11-08T00:00:00Z", "close_time": "2026-11-08T00:01:00.5Z", "close": "100", "is_warmup": true}},
        {"event_seq": 5, "bar_index": 2, "bar": {"open_time": "2026-11-08T00:01:00Z", "close": "101", "is_warmup": false}}],
      "order_events": [
        {"event_seq": 3, "bar_index": 1, "order_id": "o1", "client_order_id": "", "side": "buy", "kind": "limit", "quantity": "1.5", "limit_price": "99", "status": "accepted", "reason": ""},
        {"event_seq": 4, "bar_index": 2, "order_id": "o1", "client_order_id": "c1", "side": "buy", "kind": "limit", "quantity": "1.5", "limit_price": "99", "price": "98.5", "fee": "0.1", "status": "filled", "reason": "FILLED", "time": "2026-11-08T08:01:00+08:00"},
        {"event_seq": 6, "bar_index": 2, "order_id": "o2", "side": "sell", "kind": "market", "quantity": "1", "status": "cancelled", "reason": "USER_CANCEL", "time": "2026-11-08T00:01:00Z"},
        {"event_seq": 7, "bar_index": 2, "order_id": "o3", "side": "sell", "kind": "trailing", "quantity": "1", "status": "parked", "reason": "ODD_CODE"}],
      "timeline": [
        {"action": "bar", "event_seq": 5, "bar_index": 2, "time": "2026-11-08T00:02:00Z"},
        {"action": "finish", "event_seq": 5, "bar_index": 2, "time": "2026-11-08T00:02:00Z"}]})");
    // Sequences follow from event_seq: the bar of 2 gives 3 * 2 + 2 = 8, the order of 4 gives 12
    // and its position 13, directly after it. The order o1 shows its limit price 99 while accepted
    // and the fill price 98.5 once filled. An empty client id and the reason FILLED leave no trace
    // in the text, while the unknown codes parked, trailing and ODD_CODE are shown as they came.
    // The cancelled order is the one marked as an error.
    const QStringList expected = {
        u"runtime:start | 2026-11-08 00:00:00 [运行信息] 回放开始 BTCUSDT · 已核验本地回测记录 | 1/0"_s,
        u"bar:2 | 2026-11-08 00:01:00 [运行信息] K线推进 BTCUSDT · 收盘 100 · 第 1 根 · 预热 | 1/8"_s,
        u"order:3:o1 | 时间未提供 [订单事件] 买入 · 已提交 BTCUSDT 1.5 @ 99 · o1 | 1/9"_s,
        u"order:4:o1 | 2026-11-08 00:01:00 [订单事件] 买入 · 已成交 BTCUSDT 1.5 @ 98.5 · o1 · c1 · 手续费 0.1 | 2/12"_s,
        u"position:4:o1 | 2026-11-08 00:01:00 [持仓事件] 持仓更新 BTCUSDT · 0 → 1.5 · 买入成交 1.5 @ 98.5 · o1 | 2/13"_s,
        u"bar:5 | --:--:-- [运行信息] K线推进 BTCUSDT · 收盘 101 · 第 2 根 | 2/17"_s,
        u"finish:5 | 2026-11-08 00:02:00 [运行信息] 回测结束 回测完成，订单记录已核验 | 2/17"_s,
        u"order:6:o2 | 2026-11-08 00:01:00 [订单事件] 卖出 · 已撤销 BTCUSDT 1 @ 市价 · o2 · 主动撤单 | 2/18 !"_s,
        u"order:7:o3 | 时间未提供 [订单事件] 卖出 · parked BTCUSDT 1 @ trailing · o3 · ODD_CODE | 2/21"_s,
    };
    EXPECT_EQ(lines(quantReplayLogs(run)), expected) << "a bar and a finish of one sequence: the bar first";
}

TEST(QuantReplayLogs, PositionsPartialRunsAndRecordsWithoutBars)
{
    // A sell fill of 2 from 5; no bars, so no start entry; a partial run
    // ends with an error entry.
    const JsonObject run = record(R"({
      "bars": [],
      "order_events": [
        {"event_seq": 1, "bar_index": 1, "order_id": "b", "side": "buy", "kind": "market", "quantity": "5", "price": "10", "status": "filled"},
        {"event_seq": 2, "bar_index": 1, "order_id": "s", "side": "sell", "kind": "market", "quantity": "3", "filled_quantity": "2", "price": "11", "status": "filled", "reason": "END_OF_DATA"}],
      "timeline": [{"action": "finish", "event_seq": 3, "bar_index": 1, "time": "2026-11-08T00:02:00Z"}]})",
                                  false);
    const std::vector<QuantReplayLog> log = quantReplayLogs(run);
    // Two orders, each followed by the position it changed, and the finish make five; a start
    // entry would shift the indexes used below.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].id, u"order:1:b"_s);
    // The position falls by the filled_quantity of 2, from 5 to 3, while the trade text keeps the
    // order's quantity of 3. The buy has no filled_quantity, so its full quantity of 5 counts as
    // filled.
    EXPECT_EQ(log[3].message, u"BTCUSDT · 5 → 3 · 卖出成交 3 @ 11 · s"_s);
    EXPECT_EQ(log[2].message, u"BTCUSDT 3 @ 11 · s · 行情结束"_s);
    EXPECT_EQ(log[4].message, u"本次为部分回测结果"_s);
    EXPECT_TRUE(log[4].error);
}

TEST(QuantReplayLogs, StructuralFaultsFailWithoutAPartialLog)
{
    // Each record has one fault, so the name printed on a failure points to the rule that was not
    // kept. For the sort key, three times 1000000000 is 3000000000, more than a 32-bit signed
    // integer holds. The last two close times have years of four digits as written but leave the
    // range once moved to UTC: 9999-12-31 23:30 at -01:00 is 00:30 in the year 10000, and
    // 0001-01-01 00:30 at +01:00 falls on the day before the year 1.
    const std::vector<std::pair<const char *, JsonObject>> cases = {
        {"no replay map", JsonObject{{u"replay"_s, "x"}}},
        {"bars not a list", record(R"({"bars": {}})")},
        {"timeline not a list", record(R"({"timeline": 3})")},
        {"bar without event_seq", record(R"({"bars": [{"bar_index": 1, "bar": {}}]})")},
        {"bar with text bar_index", record(R"({"bars": [{"event_seq": 1, "bar_index": "1", "bar": {}}]})")},
        {"timeline without bar_index", record(R"({"timeline": [{"action": "bar", "event_seq": 1}]})")},
        {"order event not a map", record(R"({"order_events": [1]})")},
        {"order without order_id", record(R"({"order_events": [{"event_seq": 1, "bar_index": 1, "status": "filled"}]})")},
        {"order without status",
         record(R"({"order_events": [{"event_seq": 1, "bar_index": 1, "order_id": "o"}]})")},
        {"sequence beyond the sort key", record(R"({"timeline": [{"action": "finish", "event_seq": 1000000000, "bar_index": 1}]})")},
        {"a close time that is no date-time",
         record(R"({"bars": [{"event_seq": 1, "bar_index": 1, "bar": {"close_time": "later"}}]})")},
        {"a close time after the year 9999",
         record(R"({"bars": [{"event_seq": 1, "bar_index": 1, "bar": {"close_time": "9999-12-31T23:30:00-01:00"}}]})")},
        {"a close time before the year 1",
         record(R"({"bars": [{"event_seq": 1, "bar_index": 1, "bar": {"close_time": "0001-01-01T00:30:00+01:00"}}]})")},
    };
    for (const auto &[name, run] : cases)
        EXPECT_THROW(quantReplayLogs(run), FormatException) << name;
    EXPECT_THROW(quantReplayLogs(record(R"({"bars": [{"event_seq": 1, "bar_index": 1, "bar": {"open_time": "soon"}}]})")),
                 FormatException)
        << "a time that is no date-time";
    // The first and last instants a log time shows.
    const QuantReplayLogList edges = quantReplayLogs(record(
        R"({"bars": [{"event_seq": 1, "bar_index": 1, "bar": {"open_time": "0001-01-01T00:00:00Z", "close_time": "0001-01-01T00:00:00Z"}},)"
        R"({"event_seq": 2, "bar_index": 2, "bar": {"close_time": "9999-12-31T23:59:59.999999Z"}}]})"));
    // The start entry comes first, so the two bars are at indexes 1 and 2. The fraction .999999 of
    // the last close time is cut off, as rounding it up would leave the year 9999.
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[1].time, u"0001-01-01 00:00:00"_s);
    EXPECT_EQ(edges[2].time, u"9999-12-31 23:59:59"_s);
    // The order has no filled_quantity, so the unreadable quantity is what the position would have
    // to be worked out from.
    EXPECT_THROW(quantReplayLogs(record(R"({"order_events": [{"event_seq": 1, "bar_index": 1, "order_id": "o", "side": "buy", "quantity": "x", "status": "filled"}]})")),
                 FormatException)
        << "a filled quantity that is no decimal";
}

// A long run's bar entries are checked in parts side by side: its log is
// the single pass's, and of two faults in different parts the earlier bar's
// is told.
TEST(QuantReplayLogs, ALongRunListsItsBarsInOrderAndTellsItsFirstFault)
{
    // Makes count one-minute bars with the odd event_seqs 1, 3, 5 and so on, then puts each faulty
    // entry in place of the bar at its zero-based index. Replacing rather than inserting keeps the
    // count and the place of the other bars.
    const auto run = [](int count, const std::vector<std::pair<int, JsonObject>> &faults) {
        JsonArray bars;
        const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
        for (int i = 0; i < count; ++i) {
            JsonObject bar{{u"close_time"_s, start.addSecs(60 * (i + 1)).toString(Qt::ISODate)}, {u"close"_s, u"100.5"_s}};
            bars.append(JsonObject{{u"event_seq"_s, 2 * i + 1}, {u"bar_index"_s, i + 1}, {u"bar"_s, std::move(bar)}});
        }
        for (const auto &[at, entry] : faults)
            bars.replace(at, entry);
        return JsonObject{{u"replay"_s, JsonObject{{u"bars"_s, std::move(bars)}}},
                          {u"state"_s, logObject(R"({"config": {"instrument": {"instrument_id": "BTCUSDT"}}})")},
                          {u"complete"_s, true}};
    };
    const QuantReplayLogList log = quantReplayLogs(run(12000, {}));
    ASSERT_EQ(log.size(), 12001u);
    EXPECT_EQ(log[0].id, u"runtime:start"_s);
    for (qsizetype i = 1; i <= 12000; ++i) {
        // Entry i is bar i because the start entry takes index 0. Its event_seq is 2 * i - 1, so
        // the first bar has the sequence 3 * 1 + 2 = 5 and the last one 3 * 23999 + 2 = 71999.
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(log.barIndex(i), i) << i;
        ASSERT_EQ(log[i].sequence, 3 * (2 * int(i) - 1) + 2) << i;
    }
    // Bar 12000 closes 12000 minutes after the start of 2024, which is 200 hours, or 8 days and 8
    // hours.
    EXPECT_EQ(log[12000].time, u"2024-01-09 08:00:00"_s);
    EXPECT_EQ(log[12000].message, u"BTCUSDT · 收盘 100.5 · 第 12000 根"_s);

    // The two faults fail with different messages, so the message alone tells which of the two
    // bars was reported.
    const JsonObject badTime = logObject(R"({"event_seq": 1, "bar_index": 1, "bar": {"close_time": "later"}})");
    const JsonObject textIndex = logObject(R"({"event_seq": 1, "bar_index": "1", "bar": {}})");
    // The kinds of fault swap places between the cases, so a check that looked for one kind across
    // the whole run before the other would report the wrong bar in some of them. The pairs lie far
    // apart, close to the end and side by side near the start.
    const std::vector<std::tuple<int, JsonObject, int, JsonObject, QString>> cases = {
        {3000, badTime, 11000, textIndex, u"Invalid date format: later"_s},
        {3000, textIndex, 11000, badTime, u"Replay record bar needs an integer bar_index"_s},
        {11990, badTime, 11999, textIndex, u"Invalid date format: later"_s},
        {5, textIndex, 6, badTime, u"Replay record bar needs an integer bar_index"_s},
    };
    for (const auto &[first, firstFault, second, secondFault, message] : cases) {
        // The later fault is passed first on purpose: the place in the bar list has to decide, not
        // the order in which the faults were put in.
        EXPECT_EQ(replaytest::failureOf([&] { (void)quantReplayLogs(run(12000, {{second, secondFault}, {first, firstFault}})); }),
                  message)
            << first;
    }
}

TEST(QuantReplayOrderEvents, LabelsAndPrivateCopies)
{
    JsonObject run = record(R"({"order_events": [{"kind": "stop", "status": "ended", "reason": "INSUFFICIENT_CASH", "time": null}]})");
    const std::vector<QuantReplayOrderEvent> events = quantReplayOrderEvents(run);
    // insert overwrites the replay part the events were read from. The labels checked below must
    // still come out, so the events may not depend on the record after they were made.
    run.insert(u"replay"_s, JsonObject{});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kindLabel(), u"止损"_s);
    EXPECT_EQ(events[0].statusLabel(), u"已结束"_s);
    EXPECT_EQ(events[0].reason(), u"资金不足"_s);
    EXPECT_EQ(events[0].timeLabel(), u"时间未提供"_s);
    EXPECT_TRUE(quantReplayOrderEvents(JsonObject{}).empty());
    // A status that is not text is a StateError here, unlike the FormatException that faulty
    // records raise in quantReplayLogs.
    EXPECT_THROW(QuantReplayOrderEvent(logObject(R"({"status": 3})")).statusLabel(), StateError);
}

TEST(QuantReplayLogs, RealRunListsEveryBarAndFillOnce)
{
    const JsonObject run = replaytest::replayCashRun(30);
    const std::vector<QuantReplayLog> log = quantReplayLogs(run);
    int bars = 0;
    int positions = 0;
    for (size_t i = 1; i < log.size(); ++i) {
        // Equal neighbours are allowed, since a bar and a finish of one event_seq share a
        // sequence. The loop starts at 1 because it looks back at the entry before.
        EXPECT_LE(log[i - 1].sequence, log[i].sequence);
        EXPECT_LE(log[i - 1].barIndex, log[i].barIndex) << "bar indexes never fall along a verified log";
    }
    for (const QuantReplayLog &entry : log) {
        bars += entry.id.startsWith(u"bar:") ? 1 : 0;
        positions += entry.category == QuantReplayLogCategory::position ? 1 : 0;
    }
    EXPECT_EQ(bars, 30);
    // The fills in the book's final state are counted independently of the log, so a fill that was
    // dropped or listed twice makes the two numbers differ.
    EXPECT_EQ(positions, run.value(u"state").toObject().value(u"fills").toArray().size());
    EXPECT_EQ(log.back().title, u"回测结束"_s);
    EXPECT_FALSE(log.back().error);
}

} // namespace
} // namespace tavrin
