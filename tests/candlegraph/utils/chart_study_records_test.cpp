/*
 * Pins what is sent to the indicator engine as exact JSON text, so that a change in key order, in
 * a default or in the string form of a number fails here. The first test covers the fixed list of
 * studies, the second the key that identifies a request by profile, bars and studies.
 */
#include "candlegraph/utils/chart_study_records.h"

#include "scripted_study_calculator.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ChartStudyRecordsTest, TheLegacySetListsItsStudiesInOrder)
{
    // The ids ma0 and ma1 follow the position in the list, while the lengths 5 and 10 are its
    // values.
    EXPECT_EQ(QString::fromUtf8(Json::compact(ChartStudyRecords::legacy({5, 10}))),
        QStringLiteral(R"([{"id":"ma0","kind":"MA","parameters":{"type":"sma","length":"5","source":"close"}},)"
                       R"({"id":"ma1","kind":"MA","parameters":{"type":"sma","length":"10","source":"close"}},)"
                       R"({"id":"boll","kind":"BOLL","parameters":{"length":"20","source":"close","ma_type":"sma",)"
                       R"("stddev_multiplier":"2"}},)"
                       R"({"id":"vol5","kind":"volume","parameters":{"period":"5"}},)"
                       R"({"id":"vol10","kind":"volume","parameters":{"period":"10"}},)"
                       R"({"id":"macd","kind":"macd","parameters":{}},{"id":"rsi","kind":"rsi","parameters":{}},)"
                       R"({"id":"kdj","kind":"kdj","parameters":{}},{"id":"wr","kind":"WILLR","parameters":{}},)"
                       R"({"id":"cci","kind":"cci","parameters":{}}])"));
}

TEST(ChartStudyRecordsTest, TheKeyNamesTheProfileOfTheStudyKinds)
{
    struct Case {
        const char *kind;
        const char *profile;
    };
    // Case matters: "MA" asks for tavrin.indicators/4, "ma" stays at tavrin.indicators/3.
    const Case cases[] = {{"MA", "tavrin.indicators/4"}, {"BOLL", "tavrin.indicators/4"}, {"ATR", "tavrin.indicators/4"},
        {"ADX", "tavrin.indicators/4"}, {"VWAP", "tavrin.indicators/4"}, {"macd", "tavrin.indicators/3"},
        {"volume", "tavrin.indicators/3"}, {"ma", "tavrin.indicators/3"}};
    const JsonArray bars{test::jsonObject(R"({"time":"1","close":"2.0"})")};
    for (const auto &[kind, profile] : cases) {
        // The kind under test comes second, after an rsi, so a profile chosen from the first study
        // alone would fail on the /4 rows.
        const JsonArray studies{
            ChartStudyRecords::study(QStringLiteral("a"), QStringLiteral("rsi")),
            ChartStudyRecords::study(QStringLiteral("b"), QString::fromUtf8(kind))};
        EXPECT_EQ(ChartStudyRecords::requestKey(bars, studies),
            QByteArray("[\"") + profile + "\"," + Json::compact(bars) + "," + Json::compact(studies) + "]")
            << kind;
    }
}

} // namespace
} // namespace tavrin
