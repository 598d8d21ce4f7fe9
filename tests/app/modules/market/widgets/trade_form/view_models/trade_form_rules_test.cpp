#include "app/modules/market/widgets/trade_form/view_models/trade_form_rules.h"

#include <gtest/gtest.h>


namespace tavrin {
namespace {

Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

MarketDetailItem detailWith(std::optional<qint64> precision, std::optional<Decimal> tickSize)
{
    MarketDetailItem detail;
    detail.pricePrecision = precision;
    detail.tickSize = tickSize;
    return detail;
}

TEST(TradeFormRules, UnitAndStopBoundsFollowThePricesLastDigit)
{
    struct Case {
        double price, unit, minAmount, maxAmount;
    };
    for (const Case &c : {Case{1.2345, 0.001, 1.2355, 1.2335}, Case{105.5, 1, 106.5, 104.5}, Case{100, 10, 110, 90},
                          Case{0, 10, 10, 0}}) {
        SCOPED_TRACE(c.price);
        EXPECT_DOUBLE_EQ(tradeFormMinUnit(c.price), c.unit);
        EXPECT_DOUBLE_EQ(tradeFormMinAmount(c.price), c.minAmount);
        EXPECT_DOUBLE_EQ(tradeFormMaxAmount(c.price), c.maxAmount);
    }
}

TEST(TradeFormRules, PriceDecimalsAndStepFallBackFromPrecisionToTickSizeToSix)
{
    struct Case {
        std::optional<qint64> precision;
        std::optional<Decimal> tick;
        int decimals;
        double step;
        int limitDecimals;
        double limitStep;
    };
    const Case cases[] = {
        {2, dec("0.05"), 2, 0.05, 2, 0.05},
        {4, std::nullopt, 4, 0.0001, 6, 0.000001},
        {std::nullopt, dec("0.0250"), 3, 0.025, 3, 0.025},
        {std::nullopt, dec("5"), 0, 5, 0, 5},
        {std::nullopt, std::nullopt, 6, 0.000001, 6, 0.000001},
        {0, std::nullopt, 0, 1, 6, 0.000001},
        {45, std::nullopt, 20, 1e-20, 6, 0.000001},
        {-3, std::nullopt, 0, 1, 6, 0.000001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimals);
        const MarketDetailItem detail = detailWith(c.precision, c.tick);
        EXPECT_EQ(tradeFormPriceDecimals(detail), c.decimals);
        EXPECT_DOUBLE_EQ(tradeFormPriceStep(detail, tradeFormPriceDecimals(detail)), c.step);
        EXPECT_EQ(limitPriceFieldDecimals(c.tick), c.limitDecimals);
        EXPECT_DOUBLE_EQ(limitPriceFieldStep(c.tick), c.limitStep);
    }
    EXPECT_DOUBLE_EQ(tradeFormNormalizePrice(106.123456789, 4), 106.1235);
    EXPECT_DOUBLE_EQ(tradeFormNormalizePrice(1.0861 + 0.0001, 4), 1.0862);
    EXPECT_DOUBLE_EQ(tradeFormNormalizePrice(2.5, 0), 3);
}

TEST(TradeFormRules, FieldBoundsFollowTheSide)
{
    using B = TradeFormFieldBounds;
    EXPECT_EQ(limitPriceFieldBounds(true, 105.5), (B{0, 105.5}));
    EXPECT_EQ(limitPriceFieldBounds(false, 105.5), (B{105.5, std::nullopt}));
    EXPECT_EQ(takeProfitFieldBounds(true, 105.5), (B{0, std::nullopt}));
    EXPECT_EQ(stopLossFieldBounds(true, 105.5), (B{0, 104.5}));
    EXPECT_EQ(takeProfitFieldBounds(false, 105.5), (B{0, 104.5}));
    EXPECT_EQ(stopLossFieldBounds(false, 105.5), (B{0, std::nullopt}));
    EXPECT_EQ(stopLossFieldBounds(true, 0), (B{0, 0.0}));
}

TEST(TradeFormRules, CheckIsActiveHoldsStopsBeyondThePriceAndLimitsOnThePassiveSide)
{
    struct Case {
        const char *name;
        TradeFormCheck check;
        bool active;
    };
    // price 105.5 has the unit 1: stops beyond at 106.5 or more, below at 104.5 or less.
    const Case cases[] = {
        {"buy take-profit under one unit", {true, false, 105.5, 106, 0, true, 105.5}, false},
        {"buy take-profit one unit up", {true, false, 105.5, 106.5, 0, true, 105.5}, true},
        {"buy take-profit unset", {true, false, 105.5, 0, 0, true, 105.5}, true},
        {"buy stop-loss under one unit below", {true, false, 105.5, 0, 105, true, 105.5}, false},
        {"buy stop-loss one unit below", {true, false, 105.5, 0, 104.5, true, 105.5}, true},
        {"buy stop-loss negative", {true, false, 105.5, 0, -1, true, 105.5}, false},
        {"buy stop-loss without a price", {true, false, 0, 0, 5, true, 105.5}, false},
        {"sell stop-loss under one unit", {false, false, 105.5, 0, 106, true, 105.5}, false},
        {"sell stop-loss one unit up", {false, false, 105.5, 0, 106.5, true, 105.5}, true},
        {"sell take-profit under one unit below", {false, false, 105.5, 105, 0, true, 105.5}, false},
        {"sell take-profit one unit below", {false, false, 105.5, 104.5, 0, true, 105.5}, true},
        {"switch off ignores every stop", {true, false, 105.5, 1, 200, false, 105.5}, true},
        {"limit sell at the price", {false, true, 105.5, 0, 0, false, 105.5}, false},
        {"limit sell above the price", {false, true, 105.6, 0, 0, false, 105.5}, true},
        {"limit buy at 0", {true, true, 0, 0, 0, false, 105.5}, false},
        {"limit buy at the price", {true, true, 105.5, 0, 0, false, 105.5}, false},
        {"limit buy below the price", {true, true, 105.4, 0, 0, false, 105.5}, true},
        {"limit with a bad stop", {true, true, 105.4, 105.45, 0, true, 105.5}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkIsActive(c.check), c.active) << c.name;
}

TEST(TradeFormRules, MinimumTextsQuoteOneUnitBeyondThePriceExactly)
{
    struct Case {
        const char *name;
        TradeFormCheck check;
        std::optional<QString> takeProfit, stopLoss;
    };
    const Case cases[] = {
        {"buy take-profit too low", {true, false, 105.5, 106, 0, true, 0}, QStringLiteral("106.5"), std::nullopt},
        {"buy take-profit high enough", {true, false, 105.5, 106.5, 0, true, 0}, std::nullopt, std::nullopt},
        {"buy stop-loss has no text", {true, false, 105.5, 0, 105, true, 0}, std::nullopt, std::nullopt},
        {"sell stop-loss too low", {false, false, 105.5, 0, 106, true, 0}, std::nullopt, QStringLiteral("106.5")},
        {"sell take-profit has no text", {false, false, 105.5, 105, 0, true, 0}, std::nullopt, std::nullopt},
        {"switch off keeps the text", {true, false, 105.5, 106, 0, false, 0}, QStringLiteral("106.5"), std::nullopt},
        // 1.0852 + 0.001 in doubles is 1.0861999999999998.
        {"no double-sum digits", {true, false, 1.0852, 1.0855, 0, true, 0}, QStringLiteral("1.0862"), std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(takeProfitMinErrorAmount(c.check), c.takeProfit) << c.name;
        EXPECT_EQ(stopLossMinErrorAmount(c.check), c.stopLoss) << c.name;
    }
}

TEST(TradeFormRules, AmountTextQuotesTheInstrumentsMinimum)
{
    EXPECT_EQ(amountErrorAmount(dec("50"), std::nullopt), QStringLiteral("$100.00"));
    EXPECT_EQ(amountErrorAmount(dec("50"), dec("20")), std::nullopt) << "within the instrument's bounds";
    EXPECT_EQ(amountErrorAmount(dec("150"), dec("200")), QStringLiteral("$200.00"));
    EXPECT_EQ(amountErrorAmount(dec("19.999"), dec("20.5")), QStringLiteral("$20.50"));
    EXPECT_EQ(amountErrorAmount(dec("0"), dec("200")), std::nullopt) << "nothing asked yet";
    EXPECT_EQ(amountErrorAmount(dec("100"), std::nullopt), std::nullopt);
}

TEST(TradeFormRules, SliderAndQuantityFollowEachOther)
{
    const QuantityStep whole;
    const QuantityStep thousandths = QuantityStep::ofPrecision(3);
    EXPECT_EQ(quantityAtSliderPercent(dec("40"), 25, whole), dec("10"));
    EXPECT_EQ(quantityAtSliderPercent(dec("3"), 50, whole), dec("1"));
    EXPECT_EQ(quantityAtSliderPercent(dec("3"), 100, whole), dec("3"));
    EXPECT_EQ(quantityAtSliderPercent(dec("0"), 100, whole), dec("0"));
    EXPECT_EQ(quantityAtSliderPercent(dec("3"), 50, thousandths), dec("1.5"));
    EXPECT_EQ(quantityAtSliderPercent(dec("0.9183"), 33, thousandths), dec("0.303")) << "0.303039, cut";
    EXPECT_EQ(sliderPercentOfQuantity(dec("2"), dec("8")), 25.0);
    EXPECT_EQ(sliderPercentOfQuantity(dec("4.5"), dec("9")), 50.0) << "the typed value, before it is cut";
    EXPECT_EQ(sliderPercentOfQuantity(dec("0.25"), dec("0.5")), 50.0);
    EXPECT_EQ(sliderPercentOfQuantity(dec("0"), dec("8")), std::nullopt) << "a quantity of 0 keeps the slider";
    EXPECT_EQ(sliderPercentOfQuantity(dec("2"), dec("0")), std::nullopt);
}

} // namespace
} // namespace tavrin
