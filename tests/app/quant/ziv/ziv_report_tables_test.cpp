/*
 * Feeds compact tables to zivTableRows and a whole stored report to zivReadableReport, then
 * compares the compact JSON text of the results. A table may give a column as a plain array or as
 * a from, changes or lists form, and expansion turns these into one object per row. One test
 * covers each form, one covers tables that must be refused whole, and the last covers a report
 * whose tables sit at several depths and whose frames are filled in from the equity curve.
 */
#include "app/quant/ziv/ziv_report_tables.h"

#include "app/quant/ziv/ziv_json.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The table is wrapped under the key t so that a case can also be an array or a bare string, not
// just an object.
JsonValue parsed(const char *text)
{
    return zivJson(QString::fromUtf8(text)).value(u"t");
}

// Comparing text makes the key order inside a row count as well as the values: with columns listed
// as f, then e, a row that begins with e fails.
std::string rowsText(const char *table)
{
    return Json::compact(zivTableRows(parsed(table))).toStdString();
}

TEST(ZivReportTables, EachColumnFormExpandsIntoTheRowsInTheOrderOfItsColumns)
{
    // {"from":5} over two rows counts 5, 6. In lists, each entry is a column of its own and
    // supplies one position of the row's array, so row 0 of the fourth case takes "1" from the
    // first entry and null from the second, whose change starts at row 1.
    const struct {
        const char *table;
        const char *rows;
    } cases[] = {
        {R"({"t":[{"a":1}]})", R"([{"a":1}])"},
        {R"({"t":{"form":"columns","rows":2,"columns":{"a":["x","y"],"n":{"from":5}}}})",
         R"([{"a":"x","n":5},{"a":"y","n":6}])"},
        // A change holds until the next; before the first there is none.
        {R"({"t":{"form":"columns","rows":4,"columns":{"f":{"changes":[[1,"2"],[3,"5"]]},"e":[1,2,3,4]}}})",
         R"([{"f":null,"e":1},{"f":"2","e":2},{"f":"2","e":3},{"f":"5","e":4}])"},
        {R"({"t":{"form":"columns","rows":2,"columns":{"e":[1,2],"v":{"lists":[["1","2"],{"changes":[[1,true]]}]}}}})",
         R"([{"e":1,"v":["1",null]},{"e":2,"v":["2",true]}])"},
        {R"({"t":{"form":"columns","rows":0,"columns":{"a":[],"v":{"lists":[]}}}})", "[]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rowsText(c.table), c.rows) << c.table;
}

TEST(ZivReportTables, AMalformedTableReadsAsNoRows)
{
    // One bad column discards the whole table, even where the column e beside it is sound; no
    // partial rows come back. The case with a million rows is refused because from and changes
    // describe them without any column that spells out a value per row.
    const char *tables[] = {
        R"({"t":{"form":"columns","rows":3,"columns":{"a":["x","y"]}}})",                    // too short
        R"({"t":{"form":"columns","rows":2,"columns":{"e":[1,2],"a":{"changes":[[1,"a"],[1,"b"]]}}}})", // not increasing
        R"({"t":{"form":"columns","rows":2,"columns":{"e":[1,2],"a":{"changes":[[2,"a"]]}}}})",  // past the rows
        R"({"t":{"form":"columns","rows":2,"columns":{"e":[1,2],"a":{"changes":[["0","a"]]}}}})", // row not a number
        R"({"t":{"form":"columns","rows":2,"columns":{"e":[1,2],"a":{"from":1,"step":2}}}})",    // two keys
        R"({"t":{"form":"columns","rows":2,"columns":{"e":[1,2],"a":{"every":1}}}})",            // no such form
        R"({"t":{"form":"columns","rows":2,"columns":{"e":[1,2],"a":{"lists":[["x"]]}}}})",      // inner too short
        R"({"t":{"form":"columns","rows":-1,"columns":{}}})",
        R"({"t":{"form":"columns","rows":134217729,"columns":{"a":{"from":1}}}})",
        R"({"t":{"form":"columns","rows":1000000,"columns":{"a":{"from":1},"b":{"changes":[[0,"x"]]}}}})", // no full column
        R"({"t":{"form":"rows","rows":1,"columns":{"a":["x"]}}})",
        R"({"t":{"form":"columns","rows":1,"columns":["x"]}})",
        R"({"t":"rows"})",
    };
    for (const char *table : tables)
        EXPECT_EQ(rowsText(table), "[]") << table;
}

TEST(ZivReportTables, TheReadableReportHasAFramePerEquityPointSharingTheLastChangesAccount)
{
    // Four equity points but two stored frames, at bars 2 and 4, so bars 3 and 5 must get frames
    // of their own. The position also holds a nested account, which is separate from the frame's
    // account.
    const JsonObject stored = zivJson(QString::fromUtf8(R"({
        "status": "completed",
        "frames": [
            {"source_sequence": 2, "bar_index": 2, "timestamp_ns": "20", "phase": "decision_close",
             "account": {"cash": "100", "positions": []}},
            {"source_sequence": 4, "bar_index": 4, "timestamp_ns": "40", "phase": "decision_close",
             "account": {"cash": "60", "positions": [{"symbol": "X", "side": "long", "account": {"quantity": "2"}}]}}],
        "equity_curve": {"form": "columns", "rows": 4, "columns": {
            "source_sequence": {"from": 2}, "bar_index": {"from": 2},
            "timestamp_ns": ["20", "30", "40", "50"], "equity": ["100", "100", "99", "101"],
            "fees": {"changes": [[0, "0"], [2, "1"]]}}},
        "chart_trace": {"columns": [{"node": "up", "port": "result"}], "rows": {"form": "columns", "rows": 4,
            "columns": {"timestamp_ns": ["20", "30", "40", "50"], "bar_index": {"from": 2},
                        "values": {"lists": [{"changes": [[0, false], [3, true]]}]}}}},
        "optimization": {"validation": {"equity_curve": {"form": "columns", "rows": 1, "columns": {
            "bar_index": {"from": 1}, "equity": ["5"]}}}}
    })"));
    const JsonObject report = zivReadableReport(stored);
    // The fees changes sit at rows 0 and 2, so the four rows read 0, 0, 1, 1.
    EXPECT_EQ(Json::compact(report.value(u"equity_curve")).toStdString(),
              R"([{"source_sequence":2,"bar_index":2,"timestamp_ns":"20","equity":"100","fees":"0"},)"
              R"({"source_sequence":3,"bar_index":3,"timestamp_ns":"30","equity":"100","fees":"0"},)"
              R"({"source_sequence":4,"bar_index":4,"timestamp_ns":"40","equity":"99","fees":"1"},)"
              R"({"source_sequence":5,"bar_index":5,"timestamp_ns":"50","equity":"101","fees":"1"}])");
    const JsonArray frames = report.value(u"frames").toArray();
    // Must stop the test on a mismatch, since the loop uses the frame index to read expectedCash,
    // which has four entries.
    ASSERT_EQ(frames.size(), 4);
    const QString expectedCash[] = {u"100"_s, u"100"_s, u"60"_s, u"60"_s};
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const JsonObject frame = frames.at(i).asObject();
        EXPECT_EQ(frame.value(u"bar_index"), JsonValue(qint64(2 + i)));
        // The filled-in frames have no stored timestamp, so it has to agree with the equity row at
        // the same index.
        EXPECT_EQ(frame.value(u"timestamp_ns"), report.value(u"equity_curve").toArray().at(i).toObject().value(u"timestamp_ns"));
        EXPECT_EQ(frame.value(u"phase"), JsonValue(u"decision_close"_s));
        // Bar 3 carries on the 100 of bar 2, and bar 5 the 60 of bar 4.
        EXPECT_EQ(frame.value(u"account").toObject().value(u"cash"), JsonValue(expectedCash[i]));
    }
    // Bars without a change share the account object, not a copy of it.
    EXPECT_TRUE(frames.at(0).asObject().value(u"account").asObject().isSharedWith(
        frames.at(1).asObject().value(u"account").asObject()));
    // The single inner list matches the single trace column; its change to true at row 3 reaches
    // the last bar alone.
    EXPECT_EQ(Json::compact(report.value(u"chart_trace").toObject().value(u"rows")).toStdString(),
              R"([{"timestamp_ns":"20","bar_index":2,"values":[false]},{"timestamp_ns":"30","bar_index":3,"values":[false]},)"
              R"({"timestamp_ns":"40","bar_index":4,"values":[false]},{"timestamp_ns":"50","bar_index":5,"values":[true]}])");
    // The validation curve lies two objects deeper and is expanded in the same way.
    EXPECT_EQ(Json::compact(report.value(u"optimization").toObject().value(u"validation").toObject().value(u"equity_curve"))
                  .toStdString(),
              R"([{"bar_index":1,"equity":"5"}])");
    // A report whose tables are already rows is left as it is.
    const JsonObject plain{{u"frames"_s, JsonArray{JsonObject{{u"bar_index"_s, 1}}}},
                           {u"equity_curve"_s, JsonArray{JsonObject{{u"bar_index"_s, 1}}}}};
    EXPECT_EQ(zivReadableReport(plain), plain);
}

} // namespace
} // namespace tavrin
