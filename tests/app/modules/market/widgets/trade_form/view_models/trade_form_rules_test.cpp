/*
 * Checks the trade form's pure arithmetic with tables of literal cases, without widgets, wallet or
 * back end. The smallest unit derived from a price sets how far a stop must lie from it; field
 * bounds, the active check and the minimum texts build on that distance. Further tests cover
 * rounding, the minimum amount, and the conversion between slider percent and quantity. Numbers
 * are parsed from text and compared exactly, so a result that passed through binary floating point
 * would fail at the boundaries.
 */
#include "app/modules/market/widgets/trade_form/view_models/trade_form_rules.h"

#include <gtest/gtest.h>


namespace tavrin {
namespace {

// Parses from text so that no double, with its rounding, gets into an expected value.
Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

Price p(const char *text)
{
    return Price::parse(QString::fromLatin1(text));
}

// A missing precision or tick size is passed as nullopt, which the rules treat differently from 0;
// the other fields keep their defaults.
MarketDetailItem detailWith(std::optional<qint64> precision, std::optional<Decimal> tickSize)
{
    MarketDetailItem detail;
    detail.pricePrecision = precision;
    detail.tickSize = tickSize;
    return detail;
}

// The unit is ten times the place of the price's last digit: 1.2345 ends in 0.0001, so its unit is
// 0.001; 105.5 gives 1 and 100 gives 10. Despite their names, the minimum amount is the price plus
// one unit (105.5 + 1 = 106.5), the least a stop above may be, and the maximum is the price minus
// one unit (104.5), the most a stop below may be. At price 0 the lower one stops at 0 instead of
// -10.
TEST(TradeFormRules, UnitAndStopBoundsFollowThePricesLastDigit)
{
    struct Case {
        const char *price, *unit, *minAmount, *maxAmount;
    };
    for (const Case &c : {Case{"1.2345", "0.001", "1.2355", "1.2335"}, Case{"105.5", "1", "106.5", "104.5"},
                          Case{"100", "10", "110", "90"}, Case{"0", "10", "10", "0"}}) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(tradeFormMinUnit(p(c.price)), p(c.unit));
        EXPECT_EQ(tradeFormMinAmount(p(c.price)), p(c.minAmount));
        EXPECT_EQ(tradeFormMaxAmount(p(c.price)), p(c.maxAmount));
    }
}

TEST(TradeFormRules, PriceDecimalsAndStepFallBackFromPrecisionToTickSizeToSix)
{
    // The first pair of expectations uses precision and tick size, the limit pair the tick size
    // alone. That is why precision 4 without a tick gives 4 decimals for the form but 6 for the
    // limit field.
    struct Case {
        std::optional<qint64> precision;
        std::optional<Decimal> tick;
        int decimals;
        Price step;
        int limitDecimals;
        Price limitStep;
    };
    // Precision wins for the decimals and is held within 0 to 20, as 45 and -3 show. Without it
    // the tick's own decimals count, trailing zeros dropped: 0.0250 has 3. With neither, it is 6.
    // The step is the tick if there is one, otherwise one unit of the last decimal.
    const Case cases[] = {
        {2, dec("0.05"), 2, p("0.05"), 2, p("0.05")},
        {4, std::nullopt, 4, p("0.0001"), 6, p("0.000001")},
        {std::nullopt, dec("0.0250"), 3, p("0.025"), 3, p("0.025")},
        {std::nullopt, dec("5"), 0, p("5"), 0, p("5")},
        {std::nullopt, std::nullopt, 6, p("0.000001"), 6, p("0.000001")},
        {0, std::nullopt, 0, p("1"), 6, p("0.000001")},
        {45, std::nullopt, 20, p("1e-20"), 6, p("0.000001")},
        {-3, std::nullopt, 0, p("1"), 6, p("0.000001")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimals);
        const MarketDetailItem detail = detailWith(c.precision, c.tick);
        EXPECT_EQ(tradeFormPriceDecimals(detail), c.decimals);
        EXPECT_EQ(tradeFormPriceStep(detail, tradeFormPriceDecimals(detail)), c.step);
        EXPECT_EQ(limitPriceFieldDecimals(c.tick), c.limitDecimals);
        EXPECT_EQ(limitPriceFieldStep(c.tick), c.limitStep);
    }
    // The fifth decimal and what follows, 56789, round 106.1234 up to 106.1235.
    EXPECT_EQ(tradeFormNormalizePrice(p("106.123456789"), 4), p("106.1235"));
    EXPECT_EQ(tradeFormNormalizePrice(p("1.0861") + p("0.0001"), 4), p("1.0862"));
    // An exact half goes away from zero, so 2.5 becomes 3, not the even 2.
    EXPECT_EQ(tradeFormNormalizePrice(p("2.5"), 0), p("3"));
}

TEST(TradeFormRules, FieldBoundsFollowTheSide)
{
    using B = TradeFormFieldBounds;
    // A limit buy is capped by the price and a limit sell starts from it. The bound is the price
    // itself, although checkIsActive refuses a limit exactly at the price.
    EXPECT_EQ(limitPriceFieldBounds(true, p("105.5")), (B{p("0"), p("105.5")}));
    EXPECT_EQ(limitPriceFieldBounds(false, p("105.5")), (B{p("105.5"), std::nullopt}));
    // A buy's take-profit field starts at 0 rather than at 106.5: a value too close can be
    // entered, and the active check and the minimum text then deal with it.
    EXPECT_EQ(takeProfitFieldBounds(true, p("105.5")), (B{p("0"), std::nullopt}));
    EXPECT_EQ(stopLossFieldBounds(true, p("105.5")), (B{p("0"), p("104.5")}));
    // For a sell the roles swap: the take-profit is now the stop below the price, so it gets the
    // upper bound of 104.5.
    EXPECT_EQ(takeProfitFieldBounds(false, p("105.5")), (B{p("0"), p("104.5")}));
    EXPECT_EQ(stopLossFieldBounds(false, p("105.5")), (B{p("0"), std::nullopt}));
    // One unit below 0 would be negative; the bound is held at 0, leaving room for nothing but an
    // unset stop.
    EXPECT_EQ(stopLossFieldBounds(true, p("0")), (B{p("0"), p("0")}));
}

TEST(TradeFormRules, CheckIsActiveHoldsStopsBeyondThePriceAndLimitsOnThePassiveSide)
{
    // The check is filled by position: buy, limit order, order price, take-profit, stop-loss,
    // stops switched on, market price. Four of these are prices, so swapping two still compiles.
    struct Case {
        const char *name;
        TradeFormCheck check;
        bool active;
    };
    // price 105.5 has the unit 1: stops beyond at 106.5 or more, below at 104.5 or less.
    const Case cases[] = {
        {"buy take-profit under one unit", {true, false, p("105.5"), p("106"), p("0"), true, p("105.5")}, false},
        {"buy take-profit one unit up", {true, false, p("105.5"), p("106.5"), p("0"), true, p("105.5")}, true},
        {"buy take-profit unset", {true, false, p("105.5"), p("0"), p("0"), true, p("105.5")}, true},
        {"buy stop-loss under one unit below", {true, false, p("105.5"), p("0"), p("105"), true, p("105.5")}, false},
        {"buy stop-loss one unit below", {true, false, p("105.5"), p("0"), p("104.5"), true, p("105.5")}, true},
        {"buy stop-loss negative", {true, false, p("105.5"), p("0"), p("-1"), true, p("105.5")}, false},
        {"buy stop-loss without a price", {true, false, p("0"), p("0"), p("5"), true, p("105.5")}, false},
        {"sell stop-loss under one unit", {false, false, p("105.5"), p("0"), p("106"), true, p("105.5")}, false},
        {"sell stop-loss one unit up", {false, false, p("105.5"), p("0"), p("106.5"), true, p("105.5")}, true},
        {"sell take-profit under one unit below", {false, false, p("105.5"), p("105"), p("0"), true, p("105.5")}, false},
        {"sell take-profit one unit below", {false, false, p("105.5"), p("104.5"), p("0"), true, p("105.5")}, true},
        {"switch off ignores every stop", {true, false, p("105.5"), p("1"), p("200"), false, p("105.5")}, true},
        {"limit sell at the price", {false, true, p("105.5"), p("0"), p("0"), false, p("105.5")}, false},
        {"limit sell above the price", {false, true, p("105.6"), p("0"), p("0"), false, p("105.5")}, true},
        {"limit buy at 0", {true, true, p("0"), p("0"), p("0"), false, p("105.5")}, false},
        {"limit buy at the price", {true, true, p("105.5"), p("0"), p("0"), false, p("105.5")}, false},
        {"limit buy below the price", {true, true, p("105.4"), p("0"), p("0"), false, p("105.5")}, true},
        {"limit with a bad stop", {true, true, p("105.4"), p("105.45"), p("0"), true, p("105.5")}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkIsActive(c.check), c.active) << c.name;
}

TEST(TradeFormRules, MinimumTextsQuoteOneUnitBeyondThePriceExactly)
{
    // A text exists just for the stop that has to lie above the price: take-profit on a buy,
    // stop-loss on a sell. The stop below gets nullopt even when it is too close.
    struct Case {
        const char *name;
        TradeFormCheck check;
        std::optional<QString> takeProfit, stopLoss;
    };
    // The switch does not matter to the texts, unlike checkIsActive: with it off, a take-profit of
    // 106 still quotes 106.5.
    const Case cases[] = {
        {"buy take-profit too low", {true, false, p("105.5"), p("106"), p("0"), true, p("0")}, QStringLiteral("106.5"), std::nullopt},
        {"buy take-profit high enough", {true, false, p("105.5"), p("106.5"), p("0"), true, p("0")}, std::nullopt, std::nullopt},
        {"buy stop-loss has no text", {true, false, p("105.5"), p("0"), p("105"), true, p("0")}, std::nullopt, std::nullopt},
        {"sell stop-loss too low", {false, false, p("105.5"), p("0"), p("106"), true, p("0")}, std::nullopt, QStringLiteral("106.5")},
        {"sell take-profit has no text", {false, false, p("105.5"), p("105"), p("0"), true, p("0")}, std::nullopt, std::nullopt},
        {"switch off keeps the text", {true, false, p("105.5"), p("106"), p("0"), false, p("0")}, QStringLiteral("106.5"), std::nullopt},
        // 1.0852 + 0.001 in doubles is 1.0861999999999998.
        {"no double-sum digits", {true, false, p("1.0852"), p("1.0855"), p("0"), true, p("0")}, QStringLiteral("1.0862"), std::nullopt},
    };
    for (const Case &c : cases) {
        // Both functions run on each row, so a text that showed up on the wrong stop would be
        // caught too.
        EXPECT_EQ(takeProfitMinErrorAmount(c.check), c.takeProfit) << c.name;
        EXPECT_EQ(stopLossMinErrorAmount(c.check), c.stopLoss) << c.name;
    }
}

TEST(TradeFormRules, AmountTextQuotesTheInstrumentsMinimum)
{
    // Without a minimum of its own the instrument gets 100, so 50 is too little; with a minimum of
    // 20 the same 50 passes.
    EXPECT_EQ(amountErrorAmount(dec("50"), std::nullopt), QStringLiteral("$100.00"));
    EXPECT_EQ(amountErrorAmount(dec("50"), dec("20")), std::nullopt) << "within the instrument's bounds";
    EXPECT_EQ(amountErrorAmount(dec("150"), dec("200")), QStringLiteral("$200.00"));
    EXPECT_EQ(amountErrorAmount(dec("19.999"), dec("20.5")), QStringLiteral("$20.50"));
    EXPECT_EQ(amountErrorAmount(dec("0"), dec("200")), std::nullopt) << "nothing asked yet";
    // Exactly the minimum is enough; the text is for amounts below it.
    EXPECT_EQ(amountErrorAmount(dec("100"), std::nullopt), std::nullopt);
}

TEST(TradeFormRules, SliderAndQuantityFollowEachOther)
{
    // A default step means whole units; a precision of 3 means steps of 0.001.
    const QuantityStep whole;
    const QuantityStep thousandths = QuantityStep::ofPrecision(3);
    EXPECT_EQ(quantityAtSliderPercent(dec("40"), 25, whole), dec("10"));
    // Half of 3 is 1.5, which is cut down to 1 and not rounded to 2, so the slider cannot ask for
    // more than its share.
    EXPECT_EQ(quantityAtSliderPercent(dec("3"), 50, whole), dec("1"));
    EXPECT_EQ(quantityAtSliderPercent(dec("3"), 100, whole), dec("3"));
    EXPECT_EQ(quantityAtSliderPercent(dec("0"), 100, whole), dec("0"));
    EXPECT_EQ(quantityAtSliderPercent(dec("3"), 50, thousandths), dec("1.5"));
    EXPECT_EQ(quantityAtSliderPercent(dec("0.9183"), 33, thousandths), dec("0.303")) << "0.303039, cut";
    EXPECT_EQ(sliderPercentOfQuantity(dec("2"), dec("8")), dec("25"));
    // Cutting 4.5 to 4 first would give about 44.4 percent and make the slider jump away from what
    // was typed.
    EXPECT_EQ(sliderPercentOfQuantity(dec("4.5"), dec("9")), dec("50")) << "the typed value, before it is cut";
    EXPECT_EQ(sliderPercentOfQuantity(dec("0.25"), dec("0.5")), dec("50"));
    EXPECT_EQ(sliderPercentOfQuantity(dec("0"), dec("8")), std::nullopt) << "a quantity of 0 keeps the slider";
    // A maximum of 0 has no percentage; nullopt avoids the division by zero.
    EXPECT_EQ(sliderPercentOfQuantity(dec("2"), dec("0")), std::nullopt);
}

TEST(TradeFormRules, BoundariesThatBinaryFloatsMissedHoldExactly)
{
    // 0.19 + 0.1 is 0.29000000000000004 in doubles: a take-profit of
    // exactly one unit up was refused and told to be at least 0.29.
    const TradeFormCheck onTheUnit{true, false, p("0.19"), p("0.29"), p("0"), true, p("0.19")};
    EXPECT_TRUE(checkIsActive(onTheUnit));
    EXPECT_EQ(takeProfitMinErrorAmount(onTheUnit), std::nullopt);
    // The price 0.05 has the unit 0.1, so 0.15 is exactly on the bound. In doubles 0.05 + 0.1 is
    // slightly more than 0.15, which would refuse it.
    const TradeFormCheck sellOnTheUnit{false, false, p("0.05"), p("0"), p("0.15"), true, p("0.05")};
    EXPECT_TRUE(checkIsActive(sellOnTheUnit));
    EXPECT_EQ(stopLossMinErrorAmount(sellOnTheUnit), std::nullopt);
    // 0.29 / 1 * 100 is 28.999999999999996 in doubles: the slider showed 28 %.
    EXPECT_EQ(sliderPercentOfQuantity(dec("0.29"), dec("1")), dec("29"));
    // 0.3 / 0.1 is 2.9999999999999996: three tenths are three steps of a tenth.
    EXPECT_EQ(sliderPercentOfQuantity(dec("0.3"), dec("0.1")), dec("300"));
    // Rounding 2.9999999999999996 steps down would leave 2 of them, a quantity of 0.2 at the
    // slider's full end.
    EXPECT_EQ(quantityAtSliderPercent(dec("0.3"), 100, QuantityStep::ofPrecision(1)), dec("0.3"));
    // 1.15 * 100 is 114.99999999999999: the price written to two places stays 1.15.
    EXPECT_EQ(tradeFormNormalizePrice(p("1.15"), 2), p("1.15"));
    // The double nearest to 1.005 lies just below it and would round to 1.00.
    EXPECT_EQ(tradeFormNormalizePrice(p("1.005"), 2), p("1.01")) << "half away from zero on the exact value";
}

} // namespace
} // namespace tavrin
