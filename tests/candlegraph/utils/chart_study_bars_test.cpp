#include "candlegraph/utils/chart_study_bars.h"

#include "study_test_candles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

struct DecimalCase {
    const char *text;
    const char *sent;
};

TEST(ChartStudyBarsTest, StudyDecimalKeepsPlainTextsAndFixesTheRest)
{
    const DecimalCase cases[] = {
        {"0.1", "0.1"},
        {"1.0", "1.0"},                       // plain: not shortened
        {"1.50000", "1.50000"},
        {"-12", "-12"},
        {"1e-7", "0.0000001"},
        {"-1e-7", "-0.0000001"},
        {"2e+21", "2e+21"},                   // above 1e18: kept
        {"1.5e18", "1.5e18"},
        {"1e18", "1000000000000000000"},
        {"1e5", "100000"},
        {"0.1234567890123", "0.123456789012"}, // 13 fraction digits
        {"0.0001220703125", "0.000122070313"}, // 2^-13, an exact tie: away from zero
        {" 1.5", "1.5"},
        {"abc", "abc"},
        {"NaN", "NaN"},
        {"Infinity", "Infinity"},
        {"", ""},
    };
    for (const auto &[text, sent] : cases)
        EXPECT_EQ(ChartStudyBars::studyDecimal(QString::fromUtf8(text)), QString::fromUtf8(sent)) << text;
}

TEST(ChartStudyBarsTest, BarRecordsCarryTheMarketFieldsAsShortestTexts)
{
    const KLineListPtr candles = test::studyCandles({5});
    KLineEntity &candle = *candles->front();
    candle.open = 0.1;
    candle.high = 2e21;
    candle.low = 1e-7;
    candle.vol = std::numeric_limits<double>::quiet_NaN();

    const JsonArray bars = ChartStudyBars::bars(*candles);

    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(Json::compact(bars.at(0)),
        R"({"time":"1704067200000","open":"0.1","high":"2e+21","low":"0.0000001","close":"5.0","volume":"NaN"})");
}

TEST(ChartStudyBarsTest, ExtrasReplaceBarKeysInPlaceAndFollowInTheirOrder)
{
    const KLineListPtr candles = test::studyCandles({5});
    candles->front()->extras = std::make_shared<const KLineEntity::BarColumns>(KLineEntity::BarColumns{
        {QStringLiteral("turnover"), QStringLiteral("1e-7")},
        {QStringLiteral("close"), QStringLiteral("5.1230000000001")},
        {QStringLiteral("time"), QStringLiteral("1e3")},
        {QStringLiteral("session"), QStringLiteral("day")},
    });

    EXPECT_EQ(Json::compact(ChartStudyBars::bars(*candles).at(0)),
        R"({"time":"1e3","open":"4.0","high":"7.0","low":"3.0","close":"5.123","volume":"100.0",)"
        R"("turnover":"0.0000001","session":"day"})");
}

TEST(ChartStudyBarsTest, UnchangedPrefixComparesOnlyTheMarketKeys)
{
    const KLineListPtr base = test::studyCandles({1, 2, 3});
    const JsonArray before = ChartStudyBars::bars(*base);

    struct Case {
        const char *name;
        std::function<void(KLineList &)> change;
        qsizetype prefix;
    };
    const Case cases[] = {
        {"nothing", [](KLineList &) {}, 3},
        {"newest close", [](KLineList &l) { l[2]->close = 9; }, 2},
        {"first volume", [](KLineList &l) { l[0]->vol = 1; }, 0},
        {"middle time", [](KLineList &l) { l[1]->time += 1; }, 1},
        {"an extra column", [](KLineList &l) {
             l[0]->extras = std::make_shared<const KLineEntity::BarColumns>(
                 KLineEntity::BarColumns{{QStringLiteral("x"), QStringLiteral("1")}});
         }, 3},
        {"one candle more", [](KLineList &l) { l.push_back(std::make_shared<KLineEntity>(*l[2])); }, 3},
        {"one candle less", [](KLineList &l) { l.pop_back(); }, 2},
    };
    for (const Case &item : cases) {
        KLineList changed;
        for (const auto &candle : *base)
            changed.push_back(std::make_shared<KLineEntity>(*candle));
        item.change(changed);
        EXPECT_EQ(ChartStudyBars::unchangedPrefix(before, ChartStudyBars::bars(changed)), item.prefix) << item.name;
    }
}

} // namespace
} // namespace tavrin
