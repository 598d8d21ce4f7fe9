/*
 * Checks that the log rows composed for a replay can be read in the interface language. Rows come
 * from two sources, a local run record and an engine report, both built here as JSON and passed
 * through the code that composes the logs. Each row then goes through the console's shownText with
 * the desktop catalogue as translator. One test scans all rows for Chinese characters left in
 * other languages and checks that Chinese keeps the stored text; the other compares hand-made rows
 * with exact English sentences.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_console_state.h"
#include "app/quant/presentation/replay/quant_replay_logs.h"
#include "app/quant/ziv/native_replay_logs.h"
#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A local run record with every order kind, status and reason the log
// words, warm-up and plain bars, and a finish.
JsonObject localRun(bool complete)
{
    // The order events are written as text because every combination is wanted: 9 reasons by 5
    // statuses by 3 kinds makes 135 events.
    QByteArray events;
    const char *statuses[] = {"accepted", "filled", "rejected", "cancelled", "ended"};
    const char *kinds[] = {"market", "limit", "stop"};
    const char *reasons[] = {"END_OF_DATA",      "USER_STOP",          "FAILED",
                             "INVALID_FILL_PRICE", "RESOURCE_LIMIT",   "PROTECTION_INVALID",
                             "INSUFFICIENT_CASH", "INSUFFICIENT_POSITION", "USER_CANCEL"};
    // The two bars below use the sequence numbers 1 and 2, so orders start at 3. They end at 137,
    // well before the finish event's 900, so no number occurs twice.
    int seq = 3;
    for (const char *reason : reasons) {
        for (const char *status : statuses) {
            for (const char *kind : kinds) {
                const int eventSeq = seq++;
                // Only a filled limit order carries a price, so the log must also word orders
                // without one. string_view compares the characters; == on two const char pointers
                // would compare addresses.
                const bool priced = std::string_view(status) == "filled" && std::string_view(kind) == "limit";
                // The comma goes before each event but the first, which keeps the joined array
                // valid JSON. Odd sequence numbers buy and even ones sell: event 3 is a buy, event
                // 4 a sell.
                events += QByteArray(events.isEmpty() ? "" : ",") + R"({"event_seq": )" + QByteArray::number(eventSeq)
                          + R"(, "bar_index": 1, "order_id": "o", "side": ")" + (eventSeq % 2 ? "buy" : "sell")
                          + R"(", "kind": ")" + kind + R"(", "quantity": "1", "fee": "0.1", "status": ")" + status
                          + R"(", "reason": ")" + reason + '"' + (priced ? R"(, "price": "99.5")" : "") + '}';
            }
        }
    }
    // The events are spliced in between two raw strings. The first bar is marked as warm-up and
    // the second leaves the key out, so both wordings of a bar occur.
    const QByteArray replay =
        R"({"bars": [
        {"event_seq": 1, "bar_index": 1, "bar": {"open_time": "2026-11-08T00:00:00Z", "close_time": "2026-11-08T00:01:00Z", "close": "100", "is_warmup": true}},
        {"event_seq": 2, "bar_index": 2, "bar": {"open_time": "2026-11-08T00:01:00Z", "close_time": "2026-11-08T00:02:00Z", "close": "101"}}],
      "order_events": [)"
        + events + R"(],
      "timeline": [{"action": "finish", "event_seq": 900, "bar_index": 2, "time": "2026-11-08T00:02:00Z"}]})";
    // Completeness is kept beside the replay, so the same events can be logged once as a complete
    // run and once as an incomplete one.
    return JsonObject{{u"replay"_s, Json::parse(replay).asObject()},
                      {u"state"_s, Json::parse(QByteArrayView(R"({"config": {"instrument": {"instrument_id": "BTCUSDT"}}})")).asObject()},
                      {u"complete"_s, complete}};
}

// An engine report with both crossings, every skipped-order reason and
// every order state the log words, and a fill each way.
std::vector<QuantReplayLog> nativeRun()
{
    // Two bars close a minute apart, at 00:01 and 00:02, with closes of 100 and 101.
    JsonArray bars;
    for (int i = 0; i < 2; ++i)
        bars.append(JsonObject{{u"instrument_id"_s, u"BTC"_s},
                               {u"close_time"_s, QStringLiteral("2024-01-01T00:0%1:00Z").arg(i + 1)},
                               {u"close"_s, QString::number(100 + i)}});
    // The order of the columns matters, as a row's values are matched to them by position: 101.5
    // belongs to fast.value and the two true values to the upward and downward crossings.
    const JsonArray columns{
        JsonObject{{u"node"_s, u"fast"_s}, {u"port"_s, u"value"_s}, {u"kind"_s, u"ema"_s}},
        JsonObject{{u"node"_s, u"up"_s}, {u"port"_s, u"result"_s}, {u"kind"_s, u"crossUp"_s},
                   {u"inputs"_s, JsonObject{{u"a"_s, u"fast.value"_s}, {u"b"_s, u"slow.value"_s}}}},
        JsonObject{{u"node"_s, u"down"_s}, {u"port"_s, u"result"_s}, {u"kind"_s, u"crossDown"_s},
                   {u"inputs"_s, JsonObject{{u"a"_s, u"fast.value"_s}, {u"b"_s, u"slow.value"_s}}}}};
    // Both crossings are true in the same row, which no market would give, but it yields both
    // wordings from a single row.
    const JsonArray rows{JsonObject{{u"values"_s, JsonArray{u"101.5"_s, true, true}}}};
    JsonArray decisions;
    // Each outcome gets a decision of its own, so a reason without a translation shows up as its
    // own failing row.
    for (const char16_t *outcome : {u"quantity_below_minimum", u"pending_entry", u"pending_exit", u"position_open",
                                    u"flat_or_pending_exit", u"opposite_position_open", u"add_limit_or_flat",
                                    u"atr_not_ready"})
        decisions.append(JsonObject{{u"node"_s, u"entry"_s}, {u"outcome"_s, QString::fromUtf16(outcome)}});
    JsonArray orders;
    // All these events share one order id and node and differ only in status, so the status alone
    // decides how they are worded.
    for (const char16_t *status :
         {u"accepted", u"rejected_execution_funds", u"rejected_insufficient_margin", u"rejected_minimum_notional",
          u"rejected_entry_budget", u"cancelled_entry_budget", u"cancelled_exit_signal", u"cancelled_protection",
          u"rejected_margin_liquidation", u"rejected_other", u"parked"})
        orders.append(JsonObject{{u"kind"_s, u"order"_s},
                                 {u"order"_s, JsonObject{{u"id"_s, u"order:1"_s}, {u"node"_s, u"entry"_s},
                                                         {u"quantity"_s, u"2"_s}, {u"status"_s, QString::fromUtf16(status)}}}});
    const JsonObject report{{u"chart_trace"_s, JsonObject{{u"columns"_s, columns}, {u"rows"_s, rows}}},
                            {u"decisions"_s, decisions},
                            {u"execution_events"_s, orders},
                            {u"terminal"_s, u"completed"_s}};
    // Fills are passed beside the report, not inside it. One buy and one sell cover both
    // directions.
    JsonArray fills;
    for (const char16_t *side : {u"buy", u"sell"})
        fills.append(JsonObject{{u"side"_s, QString::fromUtf16(side)}, {u"quantity"_s, u"3"_s}, {u"price"_s, u"101.1"_s},
                                {u"order"_s, u"order:2"_s}, {u"node"_s, u"entry"_s}, {u"bar_index"_s, 2}});
    return nativeReplayLogs(report, bars, fills);
}

std::vector<QuantReplayLog> everyLog()
{
    // The engine's rows come first, then the local run as complete and as incomplete. The order
    // has no meaning for the checks, which take each row by itself.
    std::vector<QuantReplayLog> out = nativeRun();
    for (const bool complete : {true, false}) {
        const std::vector<QuantReplayLog> local = quantReplayLogs(localRun(complete)).toVector();
        out.insert(out.end(), local.begin(), local.end());
    }
    return out;
}

// Going through shownText matters: the catalogue is asked for the same pieces the console asks
// for, not for whole rows. The lambda borrows lang and is used only during the call.
QString shown(const QuantReplayLog &entry, const QString &lang)
{
    return QuantReplayConsoleState::shownText(entry, [&](const QString &text) { return desktopTextForLanguage(text, lang); });
}

TEST(QuantReplayLogTranslation, EveryComposedLogRowReadsInTheInterfaceLanguage)
{
    const std::vector<QuantReplayLog> log = everyLog();
    // The loops below would pass on an empty list without checking anything, so a floor on the
    // number of rows comes first, and ASSERT ends the test if it fails.
    ASSERT_GT(log.size(), 150u);
    for (const QString &lang : {u"en"_s, u"ko"_s, u"ar"_s, u"vi"_s, u"th"_s}) {
        for (const QuantReplayLog &entry : log) {
            const QString text = shown(entry, lang);
            // A single Han character anywhere in the row is enough, so one untranslated word
            // inside a translated sentence is caught. EXPECT lets the loop go on and report every
            // such row and language in one run.
            const bool chinese = std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
            EXPECT_FALSE(chinese) << lang.toStdString() << ": " << text.toStdString();
        }
    }
    // Chinese shows the stored text; only the engine's English words in it
    // (a run's status) may read in Chinese where the catalogue names them.
    const auto wireWord = [](const QString &piece) {
        // A piece of pure ASCII counts as the engine's own, and so do numbers and an empty piece,
        // for which all_of is true. Such pieces are not compared below.
        return std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    for (const QuantReplayLog &entry : log) {
        const QStringList stored = entry.text().split(u" · "_s);
        const QStringList chinese = shown(entry, u"zh"_s).split(u" · "_s);
        // The pieces are compared by index, so both lists must have the same length first;
        // otherwise chinese[i] could read past its end.
        ASSERT_EQ(chinese.size(), stored.size()) << entry.text().toStdString();
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (!wireWord(stored[i])) {
                EXPECT_EQ(chinese[i], stored[i]) << entry.text().toStdString();
            }
        }
    }
}

TEST(QuantReplayLogTranslation, TemplatesKeepTheirValues)
{
    // The row reads as time, bracketed category, title, message. section from field 1 keeps
    // everything after the first "] ", so the expected texts need neither the time nor the
    // category label.
    const auto english = [](const QString &title, const QString &message) {
        QuantReplayLog entry;
        entry.time = u"t"_s;
        entry.title = title;
        entry.message = message;
        return shown(entry, u"en"_s).section(u"] "_s, 1);
    };
    struct Case {
        QString title, message, expected;
    };
    // The values must survive while the words around them change, even where word order differs:
    // "第 230 根" becomes "Bar 230". Prices, order ids, the arrow between two positions and an
    // engine code such as rejected_other stay as they are.
    const Case cases[] = {
        {u"K线推进"_s, u"BTCUSDT · 收盘 100.5 · 第 230 根 · 预热"_s, u"Bar BTCUSDT · Close 100.5 · Bar 230 · Warm-up"_s},
        {u"买入 · 已提交"_s, u"BTCUSDT 1 @ 市价 · o1 · 手续费 0.25"_s, u"Buy · Submitted BTCUSDT 1 @ market · o1 · Fee 0.25"_s},
        {u"持仓更新"_s, u"BTCUSDT · 0 → 1.5 · 卖出成交 1.5 @ 限价 · o1"_s,
         u"Position update BTCUSDT · 0 → 1.5 · Sell filled 1.5 @ Limit Price · o1"_s},
        {u"持仓更新"_s, u"BTC · 2 → 0 · 买入成交 2 @ 98.5 · o2"_s, u"Position update BTC · 2 → 0 · Buy filled 2 @ 98.5 · o2"_s},
        {u"订单已拒绝：rejected_other"_s, u"BTC · i · 节点 — · 数量 10"_s,
         u"Order rejected: rejected_other BTC · i · Node — · Quantity 10"_s},
        {u"回测结束"_s, u"回测完成，订单记录已核验"_s, u"Backtest Ended Backtest complete, order records verified"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(english(c.title, c.message), c.expected) << c.message.toStdString();
}

} // namespace
} // namespace tavrin
