/*
 * Checks the builders that turn a run's JSON into the rows of the result sections: fills, orders,
 * logs, funding, snapshot, comparison and history. The inputs have gaps on purpose, and the
 * expected cells fix which field is read next and when a dash, a null or a default word appears.
 * The builders return texts alone, so whole rows can be compared. Where a text needs the interface
 * language, the caller passes a function, and the tests use one that puts angle brackets around
 * whatever it receives.
 */
#include "app/quant/ziv/results/controllers/result_section_rows.h"
#include "app/quant/ziv/ziv_run_summary.h"
#include "app/quant/ziv/results/controllers/result_report_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::jsonObject;

// Lets a whole row be written as plain u"" literals, which end in the zero that fromUtf16 looks
// for.
QStringList cells(std::initializer_list<const char16_t *> texts)
{
    QStringList out;
    for (const char16_t *text : texts)
        out.append(QString::fromUtf16(text));
    return out;
}

TEST(ResultSectionRowsTest, FillsFallBackToTheStrategySymbolAndTrimQuantities)
{
    const JsonObject selected = jsonObject(R"({"fills": [
        {"number": 1, "timestamp_ns": "1709285400000000000", "symbol": "ETHUSDT", "trade_side": "buy",
         "position_side": "short", "price": "10.5", "quantity": "0.5000", "fee": "0.01", "order": "o-1"},
        {"number": 2, "side": "sell", "price": 11, "quantity": "3.0", "fee": "0", "order": 7},
        {"number": 3, "side": "sell", "quantity": "12"},
        {"number": 4, "quantity": "-1.250"},
        "not a fill"]})");
    // The strategy's symbol differs from the first fill's, so each cell shows which of the two was
    // used.
    const JsonObject request = jsonObject(R"({"desk_strategy": {"context": {"symbol": "BTCUSDT"}}})");
    const ResultTableRows table = resultFillRows(selected, request);
    EXPECT_EQ(table.columns.size(), 7);
    // The last entry is no object but still gets a row, so the table has as many rows as the run
    // has fills.
    ASSERT_EQ(table.rows.size(), 5);
    // The fill's own symbol wins over the strategy's. Only the quantity is shortened, from 0.5000
    // to 0.5.
    EXPECT_EQ(table.rows.at(0), cells({u"2024-03-01 09:30:00 UTC", u"ETHUSDT", u"buy / short", u"10.5", u"0.5", u"0.01", u"o-1"}));
    // Without trade_side the plain side is read, and a missing position side counts as long. The
    // missing time is a dash, and the JSON numbers 11 and 7 read as texts.
    EXPECT_EQ(table.rows.at(1), cells({u"—", u"BTCUSDT", u"sell / long", u"11", u"3", u"0", u"7"}));
    // A whole quantity keeps its digits; trimming works on a fraction only.
    EXPECT_EQ(table.rows.at(2).at(4), u"12"_s);
    EXPECT_EQ(table.rows.at(3).at(4), u"-1.25"_s);
    // No side at all, no symbol anywhere: the record's gaps read "null" and "—".
    EXPECT_EQ(table.rows.at(3).at(2), u"null / long"_s);
    EXPECT_EQ(resultFillRows(jsonObject(R"({"fills": [{"number": 1}]})"), {}).rows.at(0).at(1), u"—"_s);
    // The fill's number is the row id, and the entry that has none gets the text null.
    EXPECT_EQ(table.rowIds, cells({u"1", u"2", u"3", u"4", u"null"}));
}

TEST(ResultSectionRowsTest, OrdersAndLogsReadTheirFallbacks)
{
    // The second order uses the other names of two fields: order for the id and type for the kind.
    // Its remaining gaps are dashes.
    const ResultTableRows orders = resultOrderRows(jsonObject(R"({"orders": [
        {"id": "o-1", "symbol": "BTCUSDT", "kind": "limit", "status": "filled", "remaining": "0.000", "tag": "entry"},
        {"order": "o-2", "type": "market"}]})"));
    // Orders and logs carry no row ids, unlike fills, so code that looks up a row by id can't be
    // used on them.
    EXPECT_TRUE(orders.rowIds.isEmpty());
    EXPECT_EQ(orders.rows.at(0), cells({u"o-1", u"BTCUSDT", u"limit", u"filled", u"0", u"entry"}));
    EXPECT_EQ(orders.rows.at(1), cells({u"o-2", u"—", u"market", u"—", u"—", u"—"}));

    const ResultTableRows logs = resultLogRows(jsonObject(R"({"execution_events": [
        {"kind": "order", "status": "own", "order": {"id": "o-1", "status": "accepted"}},
        {"kind": "fill", "fill": {"order": "o-2"}},
        {"kind": "batch", "order": "o-3", "status": "done"},
        {"kind": "batch", "events": [{"kind": "a"}, {"kind": "b"}]},
        {"command_sequence": 42}]})"));
    EXPECT_TRUE(logs.rowIds.isEmpty());
    // The status inside the nested order wins over the event's own, so the cell reads accepted and
    // not own.
    EXPECT_EQ(logs.rows.at(0), cells({u"—", u"order", u"o-1", u"accepted"}));
    // A fill names its order as plain text inside the fill object. With no status anywhere, the
    // cell says that the event was recorded.
    EXPECT_EQ(logs.rows.at(1), cells({u"—", u"fill", u"o-2", u"已记录"}));
    // Here the order is itself a text and not an object, and the event's own status is used.
    EXPECT_EQ(logs.rows.at(2), cells({u"—", u"batch", u"o-3", u"done"}));
    // A batch without an order lists the kinds of its inner events in that column, joined by a
    // slash.
    EXPECT_EQ(logs.rows.at(3), cells({u"—", u"batch", u"a / b", u"已记录"}));
    // An event without a kind is named by its command sequence.
    EXPECT_EQ(logs.rows.at(4), cells({u"—", u"command 42", u"—", u"已记录"}));
}

TEST(ResultSectionRowsTest, FundingRowsAndSnapshotOrder)
{
    struct Case {
        const char *request;
        std::vector<std::pair<const char16_t *, const char16_t *>> rows;
    };
    // The account is a JSON text inside the JSON, hence the escaped quotes, and is parsed a second
    // time. When it reads as an object, the single allocation row becomes three: the account with
    // its currency, its available cash of 8000, and the initial cash of 5000, now labelled as the
    // most that may be used.
    const Case cases[] = {
        {R"({"desk_strategy": {"context": {"initialCash": "5000"}}})", {{u"分配资金", u"5000"}}},
        {R"({"desk_strategy": {"context": {}}})", {{u"分配资金", u"—"}}},
        {R"({})", {{u"分配资金", u"—"}}},
        // An account text that is no JSON object is shown as the plain allocation.
        {R"({"desk_strategy": {"context": {"initialCash": "5000", "backtestAccount": "[1]"}}})", {{u"分配资金", u"5000"}}},
        {R"({"desk_strategy": {"context": {"initialCash": "5000", "backtestAccount":
            "{\"name\":\"模拟\",\"currency\":\"USDT\",\"available_cash\":\"8000\"}"}}})",
         {{u"回测账户（模拟）", u"模拟 · USDT"}, {u"账户可用资金快照", u"8000"}, {u"最大可用资金", u"5000"}}},
    };
    for (const Case &c : cases) {
        const ResultLabelledTexts rows = resultFundingDetails(jsonObject(c.request));
        // The loop runs to the size of rows but also indexes c.rows, so unequal sizes must stop
        // the test before it.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.request;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first, QString::fromUtf16(c.rows[i].first));
            EXPECT_EQ(rows[i].second, QString::fromUtf16(c.rows[i].second));
        }
    }

    const ZivResultReport report = test::resultReport(R"({"manifest": {"account": {"profile": "cash-spot"}}})",
                                                      R"({"project_id": "p1", "revision": 7})", "cancelled");
    // Brackets show which texts went through the translation, which a function returning its input
    // would hide.
    const auto marked = [](const QString &text) { return u'<' + text + u'>'; };
    QStringList labels;
    QStringList values;
    for (const auto &[label, value] : resultSnapshotRows(report, marked)) {
        labels.append(label);
        values.append(value);
    }
    EXPECT_EQ(labels, cells({u"名称", u"创建时间", u"项目", u"固定修订", u"结束状态", u"分配资金", u"执行配置", u"结果 ID"}));
    EXPECT_EQ(values.at(2), u"p1"_s);
    EXPECT_EQ(values.at(3), u"7"_s);
    // Only the end state is a text of ours, shown in the interface language.
    EXPECT_EQ(values.at(4), u"<已取消>"_s);
    EXPECT_EQ(values.at(6), u"cash-spot"_s);
    EXPECT_EQ(values.at(7), u"result:1"_s);
    // The run's own profile fills the same row that otherwise takes the account's.
    EXPECT_EQ(resultSnapshotRows(test::resultReport(R"({"profile": "own"})"), marked).at(6).second, u"own"_s);
    // No profile of the run's own: the account's, else the dash; never "null".
    EXPECT_EQ(resultSnapshotRows(test::resultReport(R"({"profile": null, "manifest": {"account": {"profile": "cash-spot"}}})"),
                                 marked).at(6).second,
              u"cash-spot"_s);
    EXPECT_EQ(resultSnapshotRows(test::resultReport(R"({"profile": null})"), marked).at(6).second, u"—"_s);
}

TEST(ResultSectionRowsTest, ComparisonOfValidationAndHistory)
{
    // The first cell is the caller's title. The equity 11234.505 rounds up to 11,234.51, and fees
    // that are no number show a dash.
    EXPECT_EQ(resultComparison(u"x"_s, jsonObject(R"({"total_return": "0.1234", "max_drawdown_ratio": 0.05,
                                                      "final_equity": "11234.505", "fees": "bad"})")),
              cells({u"x", u"12.34%", u"5.00%", u"11,234.51", u"—"}));
    // A plain backtest, and an optimisation without validation, have no pair.
    EXPECT_TRUE(resultValidationComparison(test::resultReport(R"({"metrics": {}})")).rows.isEmpty());
    EXPECT_TRUE(resultValidationComparison(test::resultReport(R"({"optimization": {"trials": []}})")).rows.isEmpty());
    // The training row takes the metrics at the top of the report, and the validation row those
    // inside optimization.validation.
    const ResultTableRows pair = resultValidationComparison(test::resultReport(
        R"({"metrics": {"total_return": "0.1"}, "optimization": {"validation": {"metrics": {"total_return": "-0.02"}}}})"));
    ASSERT_EQ(pair.rows.size(), 2);
    EXPECT_EQ(pair.rows.at(0).mid(0, 2), cells({u"训练优胜", u"10.00%"}));
    EXPECT_EQ(pair.rows.at(1).mid(0, 2), cells({u"独立验证", u"-2.00%"}));

    // The three runs cover an optimisation that finished, one that was cancelled, and a plain
    // backtest, with the revision once as text and twice as a number.
    const std::vector<ZivRunSummary> runs{
        ZivRunSummary::fromIndex(jsonObject(R"({"id": "a", "revision": 3, "phase": "completed", "optimized": true})")),
        ZivRunSummary::fromIndex(jsonObject(R"({"id": "b", "revision": "4", "phase": "cancelled", "optimized": true})")),
        ZivRunSummary::fromIndex(jsonObject(R"({"id": "c", "revision": 5, "phase": "stopped", "metrics": {"fees": "1"}})"))};
    const ResultTableRows history = resultHistoryRows(runs, [](const QString &text) { return u'<' + text + u'>'; });
    EXPECT_EQ(history.rowIds, cells({u"a", u"b", u"c"}));
    // The kind and the end state are translated one by one; the revision and the dots between the
    // parts are not.
    EXPECT_EQ(history.rows.at(0).at(0), u"r3 · <优化训练优胜> · <已完成>"_s);
    // An optimised run that did not complete is named a partial result, not a training winner, so
    // the kind depends on the phase too.
    EXPECT_EQ(history.rows.at(1).at(0), u"r4 · <优化部分结果> · <已取消>"_s);
    EXPECT_EQ(history.rows.at(2), cells({u"r5 · <回测> · <已停止>", u"—", u"—", u"—", u"1.00"}));
    EXPECT_TRUE(resultHistoryRows({}, [](const QString &text) { return text; }).rows.isEmpty());
}

} // namespace
} // namespace tavrin
