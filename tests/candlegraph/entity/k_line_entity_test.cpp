/*
 * Checks the candle record of the chart: building it from market data, its text and JSON forms,
 * copying it, and filling a list with new candles. Market fields are plain values, while indicator
 * results stay absent until set. A copy owns its numeric results but shares the label map and the
 * strategy values with its source, and it drops change and ratio. The copy tests start from
 * fullCandle(), which sets every kind of value, so that a lost field shows up.
 */
#include "candlegraph/entity/k_line_entity.h"
#include "support/non_finite.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::inf;
using test::nan;

TEST(KLineEntityTest, FromCustomSetsTheMarketFieldsOnly)
{
    // The arguments run time, open, high, low, close, vol, then an optional amount. The prices are
    // interchangeable to the compiler, so distinct numbers such as 12 and 9.25 are what expose a
    // swapped pair.
    const KLineEntity candle = KLineEntity::fromCustom(1709647629250, 10.5, 12, 9.25, 11, 300);
    EXPECT_EQ(candle.time, 1709647629250);
    EXPECT_EQ(candle.open, 10.5);
    EXPECT_EQ(candle.high, 12);
    EXPECT_EQ(candle.low, 9.25);
    EXPECT_EQ(candle.close, 11);
    EXPECT_EQ(candle.vol, 300);
    EXPECT_FALSE(candle.amount);
    EXPECT_FALSE(candle.change);
    EXPECT_FALSE(candle.ratio);
    EXPECT_FALSE(candle.extras);
    EXPECT_FALSE(candle.maValues);
    EXPECT_FALSE(candle.macdLine);
    EXPECT_FALSE(candle.professionalValues);
    EXPECT_FALSE(candle.studyLabels);
    EXPECT_FALSE(candle.strategyIndicatorValues);
    EXPECT_EQ(KLineEntity::fromCustom(0, 1, 1, 1, 1, 0, 2.5).amount, 2.5);
}

TEST(KLineEntityTest, TextFormsOfTheMarketData)
{
    // Whole numbers print with a trailing .0, very large and very small ones take exponent form,
    // as 1e21 gives 1e+21, and negative zero keeps its sign. The field orders differ too:
    // toString() goes open, high, low, close, while the JSON puts close second.
    const struct {
        KLineEntity candle;
        const char *string;
        const char *json;
    } cases[] = {
        {KLineEntity::fromCustom(1700000000000, 1, 2.5, 0.5, 1.5, 100),
         "MarketModel{open: 1.0, high: 2.5, low: 0.5, close: 1.5, vol: 100.0, time: 1700000000000, amount: null, "
         "ratio: null, change: null}",
         R"({"time":1700000000000,"open":1.0,"close":1.5,"high":2.5,"low":0.5,"vol":100.0,"amount":null,)"
         R"("ratio":null,"change":null})"},
        {KLineEntity::fromCustom(-1, 1e-7, 1e21, 1.5e-7, -0.0, 0, 1234.5),
         "MarketModel{open: 1e-7, high: 1e+21, low: 1.5e-7, close: -0.0, vol: 0.0, time: -1, amount: 1234.5, "
         "ratio: null, change: null}",
         R"({"time":-1,"open":1e-7,"close":-0.0,"high":1e+21,"low":1.5e-7,"vol":0.0,"amount":1234.5,)"
         R"("ratio":null,"change":null})"},
        // JSON has no NaN or infinity: those become null instead of failing.
        {KLineEntity::fromCustom(0, nan, inf, -inf, 0.1, nan, nan),
         "MarketModel{open: NaN, high: Infinity, low: -Infinity, close: 0.1, vol: NaN, time: 0, amount: NaN, "
         "ratio: null, change: null}",
         R"({"time":0,"open":null,"close":0.1,"high":null,"low":null,"vol":null,"amount":null,)"
         R"("ratio":null,"change":null})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.string);
        EXPECT_EQ(c.candle.toString(), QString::fromLatin1(c.string));
        EXPECT_EQ(Json::compact(c.candle.toJson()), QByteArray(c.json));
    }
}

TEST(KLineEntityTest, ChangeAndRatioAreNeverWrittenAsJsonButPrinted)
{
    KLineEntity candle = KLineEntity::fromCustom(5, 1, 1, 1, 1, 1);
    candle.ratio = 0.25;
    candle.change = -3;
    // Both fields are set, yet the JSON keeps their keys with null; only toString() shows 0.25 and
    // -3.0.
    const JsonObject json = candle.toJson();
    EXPECT_TRUE(json.value(u"ratio").isNull());
    EXPECT_TRUE(json.value(u"change").isNull());
    EXPECT_TRUE(candle.toString().endsWith(QStringLiteral(", ratio: 0.25, change: -3.0}")));
}

TEST(KLineEntityTest, ToJsonWritesNoIndicatorValue)
{
    KLineEntity candle = KLineEntity::fromCustom(5, 1, 1, 1, 1, 1);
    candle.maValues = std::vector<double>{1, 2};
    candle.macdLine = 0.5;
    candle.rsi = 40;
    // Comparing the whole key list fixes the order of the keys as well as the absence of indicator
    // keys.
    EXPECT_EQ(candle.toJson().keys(),
              QStringLiteral("time open close high low vol amount ratio change").split(u' '));
}

// A candle with every kind of value, to be copied.
KLineEntity fullCandle()
{
    KLineEntity candle = KLineEntity::fromCustom(1000, 1, 4, 0.5, 2, 30, 60);
    candle.change = 1;
    candle.ratio = 2;
    candle.extras = std::make_shared<const KLineEntity::BarColumns>(
        KLineEntity::BarColumns{{QStringLiteral("close"), QStringLiteral("2.000")}});
    candle.maValues = std::vector<double>{1.5, 0.0, 2.5};
    candle.bollUpper = 3;
    candle.bollMiddle = 2;
    candle.bollLower = 1;
    candle.volumeMa5 = 25;
    candle.volumeMa10 = 27;
    candle.kdjK = 50;
    candle.kdjD = 51;
    candle.kdjJ = 52;
    candle.rsi = 60;
    // Period 24 is present without a value, which is not the same as a missing period, and a copy
    // has to keep the difference. The d entry of kdj-1 below does the same one level deeper.
    candle.rsiByPeriod = std::map<int, std::optional<double>>{{6, 55.0}, {24, std::nullopt}};
    candle.williamsR = -20;
    candle.cci = 110;
    candle.macdLine = 0.3;
    candle.macdSignal = 0.2;
    candle.macdHistogram = 0.1;
    candle.studyLabels = std::make_shared<std::map<QString, QString>>(
        std::map<QString, QString>{{QStringLiteral("macd"), QStringLiteral("MACD(12,26,9)")}});
    candle.professionalValues =
        KLineEntity::InstanceValues{{QStringLiteral("ma-1"), {{QStringLiteral("value"), 1.75}}}};
    candle.oscillatorValues = KLineEntity::InstanceValues{
        {QStringLiteral("kdj-1"), {{QStringLiteral("k"), 40.0}, {QStringLiteral("d"), {}}}}};
    candle.macdValues =
        KLineEntity::InstanceValues{{QStringLiteral("macd-1"), {{QStringLiteral("histogram"), -0.5}}}};
    candle.strategyIndicatorValues = std::make_shared<const std::vector<StrategyIndicatorValue>>(
        std::vector<StrategyIndicatorValue>{{QStringLiteral("n1.out"), QStringLiteral("EMA"), 3.0, false}});
    candle.strategyIndicatorCaption = QStringLiteral("引擎计算值");
    return candle;
}

TEST(KLineEntityTest, CopyKeepsTheContentButNotChangeOrRatio)
{
    const KLineEntity source = fullCandle();
    const KLineEntity copy = KLineEntity::copy(source);
    EXPECT_EQ(copy.toString(),
              QStringLiteral("MarketModel{open: 1.0, high: 4.0, low: 0.5, close: 2.0, vol: 30.0, time: 1000, "
                             "amount: 60.0, ratio: null, change: null}"));
    ASSERT_TRUE(copy.extras);
    // The contents are compared, not the pointers, because the copy holds an extras object of its
    // own.
    EXPECT_EQ(*copy.extras, *source.extras);
    EXPECT_EQ(copy.maValues, source.maValues);
    EXPECT_EQ(copy.rsiByPeriod, source.rsiByPeriod);
    EXPECT_EQ(copy.professionalValues, source.professionalValues);
    EXPECT_EQ(copy.oscillatorValues, source.oscillatorValues);
    EXPECT_EQ(copy.macdValues, source.macdValues);
    const std::optional<double> fixed[][2] = {
        {copy.bollUpper, source.bollUpper},         {copy.bollMiddle, source.bollMiddle},
        {copy.bollLower, source.bollLower},         {copy.volumeMa5, source.volumeMa5},
        {copy.volumeMa10, source.volumeMa10},       {copy.kdjK, source.kdjK},
        {copy.kdjD, source.kdjD},                   {copy.kdjJ, source.kdjJ},
        {copy.rsi, source.rsi},                     {copy.williamsR, source.williamsR},
        {copy.cci, source.cci},                     {copy.macdLine, source.macdLine},
        {copy.macdSignal, source.macdSignal},       {copy.macdHistogram, source.macdHistogram},
    };
    for (const auto &pair : fixed) {
        // Two empty optionals compare equal, so without this check a field that was never set in
        // fullCandle() would pass untested.
        ASSERT_TRUE(pair[0]);
        EXPECT_EQ(pair[0], pair[1]);
    }
    EXPECT_EQ(copy.strategyIndicatorCaption, source.strategyIndicatorCaption);
}

TEST(KLineEntityTest, CopyOwnsItsValuesAndSharesLabelsAndStrategyValues)
{
    // The writes below go through the copy and are read back from the source. The numeric results
    // must not show them, even inside nested maps: kdj-1 k becomes 1.0 in the copy and stays 40.0
    // here.
    const KLineEntity source = fullCandle();
    KLineEntity copy = KLineEntity::copy(source);

    (*copy.professionalValues)[QStringLiteral("ma-1")] = {{QStringLiteral("value"), 9.0}};
    (*copy.oscillatorValues)[QStringLiteral("kdj-1")][QStringLiteral("k")] = 1.0;
    (*copy.macdValues)[QStringLiteral("macd-2")] = {};
    (*copy.maValues)[0] = 99;
    copy.maValues->push_back(7);
    (*copy.rsiByPeriod)[6] = 1.0;
    EXPECT_EQ(source.professionalValues->at(QStringLiteral("ma-1")).at(QStringLiteral("value")), 1.75);
    EXPECT_EQ(source.oscillatorValues->at(QStringLiteral("kdj-1")).at(QStringLiteral("k")), 40.0);
    EXPECT_EQ(source.macdValues->size(), 1u);
    EXPECT_EQ(*source.maValues, (std::vector<double>{1.5, 0.0, 2.5}));
    EXPECT_EQ(source.rsiByPeriod->at(6), 55.0);
    // The extra bar columns are a copy too, not the source's object.
    EXPECT_NE(copy.extras, source.extras);

    // Equal pointers mean one shared map, so the rsi label added through the copy appears in the
    // source. Code that edits the labels of a copied candle changes the original as well.
    EXPECT_EQ(copy.studyLabels, source.studyLabels);
    (*copy.studyLabels)[QStringLiteral("rsi")] = QStringLiteral("RSI(14)");
    EXPECT_EQ(source.studyLabels->at(QStringLiteral("rsi")), QStringLiteral("RSI(14)"));
    // The strategy values are shared too, but behind a pointer to const, so they cannot be edited
    // through the copy.
    EXPECT_EQ(copy.strategyIndicatorValues, source.strategyIndicatorValues);
}

TEST(KLineEntityTest, CopyOfABareCandleLeavesEveryValueAbsent)
{
    // Values absent in the source must stay absent and not turn into empty containers, since an
    // optional holding an empty vector or map tests as present.
    const KLineEntity copy = KLineEntity::copy(KLineEntity::fromCustom(7, 1, 2, 0.5, 1.5, 10));
    EXPECT_FALSE(copy.amount);
    EXPECT_FALSE(copy.extras);
    EXPECT_FALSE(copy.maValues);
    EXPECT_FALSE(copy.rsiByPeriod);
    EXPECT_FALSE(copy.professionalValues);
    EXPECT_FALSE(copy.macdValues);
    EXPECT_FALSE(copy.studyLabels);
    EXPECT_FALSE(copy.professionalConfigurations);
    EXPECT_FALSE(copy.strategyIndicatorValues);
    EXPECT_FALSE(copy.strategyIndicatorCaption);
    EXPECT_EQ(copy.time, 7);
}

// New candles made in blocks are each empty and their own, across the
// blocks' bounds, and a candle kept alone outlives the list that made it.
TEST(KLineEntityTest, NewCandlesInBlocksAreEmptyDistinctAndOutliveTheirList)
{
    // Held outside the loop while each list ends with its iteration, so the final reads go through
    // a candle whose list is already gone.
    std::shared_ptr<KLineEntity> kept;
    // The counts take an empty list, a single candle, exactly 8192, one more than that, and 20000,
    // which is twice 8192 plus 3616, so both full and partly used stretches occur.
    for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(8192), std::size_t(8193), std::size_t(20000)}) {
        KLineList list(count);
        fillWithNewCandles(list);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(list[i]) << count << ' ' << i;
            ASSERT_EQ(list[i]->toString(), KLineEntity().toString()) << count << ' ' << i;
            ASSERT_FALSE(list[i]->extras || list[i]->maValues || list[i]->macdValues) << count << ' ' << i;
            // Each candle is stamped with its index and read back once the whole list is stamped.
            // If slots 5 and 9 held the same candle, slot 5 would read 9. The pointer comparison
            // between neighbours alone would miss that pair.
            list[i]->time = qint64(i);
        }
        for (std::size_t i = 1; i < count; ++i)
            ASSERT_NE(list[i].get(), list[i - 1].get());
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(list[i]->time, qint64(i));
        // Index 8192 exists only for the last two counts. The candle kept from the 8193 list is
        // replaced by the one from the 20000 list, and its time is 8192 from the stamping above.
        if (count > 8192) {
            kept = list[8192];
            kept->close = 42;
        }
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->time, 8192);
    EXPECT_EQ(kept->close, 42);
}

} // namespace
} // namespace tavrin
