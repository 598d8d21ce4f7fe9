/*
 * Sends one hand-built report, three bars and one fill through nativeReplayLogs and compares the
 * whole log as ordered text. The helpers make the bars, the nanosecond stamps that place an entry
 * on a bar, and a one-line form of an entry. The report mixes entries that must show with ones
 * that must stay silent, so a missing, extra or misplaced line fails the comparison.
 */
#include "app/quant/ziv/native_replay_logs.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Three one-minute bars closing at 00:01, 00:02 and 00:03 UTC.
JsonArray bars()
{
    JsonArray out;
    for (int i = 0; i < 3; ++i) {
        out.append(JsonObject{{u"instrument_id"_s, u"BTC"_s},
                              {u"close_time"_s, QStringLiteral("2024-01-01T00:0%1:00Z").arg(i + 1)},
                              {u"close"_s, QString::number(100 + i)}});
    }
    return out;
}

QString ns(int minute)
{
    // Minute 2 gives 1704067320 seconds, 00:02 UTC on 2024-01-01, followed by nine zeros. The sum
    // is widened to 64 bits before the multiplication, which would overflow 32 bits.
    return QString::number((qint64(1704067200) + minute * 60) * 1000000000LL);
}

QStringList lines(const std::vector<QuantReplayLog> &log)
{
    QStringList out;
    // The bar number leads and an error entry ends in " !", so a wrong bar or a lost error flag
    // shows up in the text comparison.
    for (const QuantReplayLog &entry : log)
        out.append(QString::number(entry.barIndex) + u' ' + entry.title + u" | "_s + entry.message + (entry.error ? u" !"_s : QString()));
    return out;
}

TEST(NativeReplayLogs, WritesEveryKindOfEntryOnItsBar)
{
    const JsonArray columns{JsonObject{{u"node"_s, u"fast"_s}, {u"port"_s, u"value"_s}, {u"kind"_s, u"ema"_s}},
                            JsonObject{{u"node"_s, u"up"_s}, {u"port"_s, u"result"_s}, {u"kind"_s, u"crossUp"_s},
                                       {u"inputs"_s, JsonObject{{u"a"_s, u"fast.value"_s}, {u"b"_s, u"slow.value"_s}}}}};
    // Values match the columns by position. The row of minute 2 yields the crossing on bar 2, with
    // slow.value unrecorded because no column carries it. In the rows of minute 3, the text "true"
    // and the row that is one value short yield no signal.
    const JsonArray rows{JsonObject{{u"timestamp_ns"_s, ns(2)}, {u"values"_s, JsonArray{u"101.5"_s, true}}},
                         JsonObject{{u"timestamp_ns"_s, ns(3)}, {u"values"_s, JsonArray{u"102"_s, u"true"_s}}},
                         JsonObject{{u"timestamp_ns"_s, ns(3)}, {u"values"_s, JsonArray{true}}}};
    // The "submitted" decision and the "filled" order add no line. The nested events have no
    // usable stamp, "late" being no number, and so fall on bar 1.
    const JsonObject report{
        {u"chart_trace"_s, JsonObject{{u"columns"_s, columns}, {u"rows"_s, rows}}},
        {u"decisions"_s, JsonArray{JsonObject{{u"timestamp_ns"_s, ns(3)}, {u"node"_s, u"entry"_s}, {u"outcome"_s, u"position_open"_s}},
                                   JsonObject{{u"timestamp_ns"_s, ns(3)}, {u"node"_s, u"entry"_s}, {u"outcome"_s, u"submitted"_s}}}},
        {u"execution_events"_s,
         JsonArray{JsonObject{{u"kind"_s, u"order"_s}, {u"timestamp_ns"_s, ns(2)},
                              {u"order"_s, JsonObject{{u"id"_s, u"order:1"_s}, {u"node"_s, u"entry"_s}, {u"quantity"_s, u"2.500"_s},
                                                      {u"status"_s, u"rejected_execution_funds"_s}}}},
                   JsonObject{{u"events"_s, JsonArray{JsonObject{{u"kind"_s, u"order"_s},
                                                                 {u"order"_s, JsonObject{{u"status"_s, u"rejected_other"_s},
                                                                                         {u"intent"_s, JsonObject{{u"id"_s, u"i"_s}, {u"quantity"_s, u"10.0"_s}}}}}},
                                                      JsonObject{{u"kind"_s, u"order"_s}, {u"timestamp_ns"_s, u"late"_s},
                                                                 {u"order"_s, JsonObject{{u"status"_s, u"cancelled_later"_s}}}},
                                                      JsonObject{{u"kind"_s, u"order"_s}, {u"order"_s, JsonObject{{u"status"_s, u"filled"_s}}}}}}}}},
        {u"terminal"_s, u"completed"_s}};
    // The stamp says minute 2 but bar_index says 3, and the fill is expected on bar 3: the index
    // decides. The quantity loses its trailing zeros while the price keeps them.
    const JsonArray fills{JsonObject{{u"side"_s, u"buy"_s}, {u"quantity"_s, u"3.000"_s}, {u"price"_s, u"101.10"_s},
                                     {u"order"_s, u"order:2"_s}, {u"node"_s, u"entry"_s}, {u"bar_index"_s, 3},
                                     {u"timestamp_ns"_s, ns(2)}}};
    const std::vector<QuantReplayLog> log = nativeReplayLogs(report, bars(), fills);
    const QStringList expected = {
        u"1 回放开始 | BTC · 已核验原生回测记录"_s,
        u"1 行情推进 | BTC · 收盘 100 · 第 1 根"_s,
        u"1 订单已拒绝：rejected_other | BTC · i · 节点 — · 数量 10 !"_s,
        u"1 订单 cancelled_later | BTC · null · 节点 — · 数量 null"_s,
        u"2 行情推进 | BTC · 收盘 101 · 第 2 根"_s,
        u"2 策略上穿信号 | up · fast.value=101.5 · slow.value=未记录 · 收盘确认（不代表成交）"_s,
        u"2 订单已拒绝：资金条件不足 | BTC · order:1 · 节点 entry · 数量 2.5 !"_s,
        u"3 行情推进 | BTC · 收盘 102 · 第 3 根"_s,
        u"3 跳过下单 | entry · 已有持仓，开仓模式不重复加仓"_s,
        u"3 买入 · 已成交 | BTC 3 @ 101.10 · order:2 · 节点 entry · 未成交余量 0"_s,
        u"3 持仓成交更新 | 买入 · BTC 3 @ 101.10 · order:2 · 节点 entry · 未成交余量 0"_s,
        u"3 回放结束 | 已到本次已核验行情末尾 · completed"_s,
    };
    EXPECT_EQ(lines(log), expected);
    // An event without a timestamp shows bar 1's close; one with a
    // timestamp its own time.
    EXPECT_EQ(log[2].time, u"2024-01-01 00:01:00"_s);
    EXPECT_EQ(log[6].time, u"2024-01-01 00:02:00 UTC"_s);
    EXPECT_EQ(log[9].category, QuantReplayLogCategory::order);
    // One fill makes two neighbouring entries, the order's and the position's.
    EXPECT_EQ(log[10].category, QuantReplayLogCategory::position);
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].id, u"native:"_s + QString::number(log[i].sequence));
}

} // namespace
} // namespace tavrin
