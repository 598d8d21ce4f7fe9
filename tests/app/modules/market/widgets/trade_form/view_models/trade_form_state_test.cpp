/*
 * Tests the form's state object against the fixture's real detail logic, without widgets. Quotes
 * arrive through movePrices and set the reference price; user actions go into the state, which
 * writes side, order type, limit price, leverage and quantity on to the logic. Most checks
 * therefore read both ends. Confirming turns the current values into an entity. The order of steps
 * matters, because a change of side, order type, coin or leverage reseeds or clears other values.
 */
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"

#include "app/modules/market/widgets/trade_form/view_models/trade_form_backend_fixture.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class TradeFormStateTest : public test::TradeFormBackendFixture {
protected:
    Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }
    Price price(const char *text) { return Price::parse(QString::fromLatin1(text)); }
};

TEST_F(TradeFormStateTest, TheReferencePriceStartsAtTheAskAndFollowsTheChosenSide)
{
    TradeFormState form(*logic);
    EXPECT_EQ(form.price(), price("2250.6")) << "seeded at once, never 0";
    EXPECT_TRUE(logic->isBuy());

    // The arguments are ask, then bid. A buy takes the first, 2260.5, and a sell the second,
    // 2259.5.
    movePrices("2260.5", "2259.5");
    EXPECT_EQ(form.price(), price("2260.5"));
    form.chooseSide(false);
    EXPECT_FALSE(logic->isBuy());
    EXPECT_EQ(form.price(), price("2259.5")) << "the new side's price at once";
    movePrices("2270.5", "2269.5");
    EXPECT_EQ(form.price(), price("2269.5"));

    // Switching to a limit order freezes the reference price of that moment, the bid 2269.5, as
    // the starting limit price and hands it to the logic too.
    form.chooseOrderType(TradeFormState::limitOrder);
    EXPECT_TRUE(logic->isLimitOrder()());
    EXPECT_EQ(form.price(), price("2269.5"));
    EXPECT_EQ(logic->limitPrice()(), dec("2269.5"));
    movePrices("2280.5", "2279.5");
    EXPECT_EQ(form.price(), price("2269.5")) << "a limit price moves only by the user";
    form.submitLimitPrice(price("2300.25"));
    EXPECT_EQ(logic->limitPrice()(), dec("2300.25"));
}

TEST_F(TradeFormStateTest, TheSwitchSeedsTheStopsOneUnitBeyondThePriceAndTheLimitTabTurnsItOff)
{
    movePrices("105.5", "104.5");
    TradeFormState form(*logic);
    // Only the stop that belongs above the price is seeded: ask 105.5 plus its unit of 1 is 106.5.
    // The other stays at 0, which means unset.
    form.setTakeProfitStopLossEnabled(true);
    EXPECT_EQ(form.takeProfitPrice(), price("106.5"));
    EXPECT_EQ(form.stopLossPrice(), price("0"));
    // Changing side reseeds with the switch still on: the price is now the bid 104.5, the
    // stop-loss becomes 104.5 + 1 = 105.5 and the take-profit goes back to 0.
    form.chooseSide(false);
    EXPECT_EQ(form.price(), price("104.5"));
    EXPECT_EQ(form.takeProfitPrice(), price("0"));
    EXPECT_EQ(form.stopLossPrice(), price("105.5"));

    form.chooseOrderType(TradeFormState::limitOrder);
    EXPECT_FALSE(form.takeProfitStopLossEnabled());
    form.chooseOrderType(TradeFormState::marketOrder);
    EXPECT_FALSE(form.takeProfitStopLossEnabled()) << "returning to market leaves it off";
    EXPECT_FALSE(logic->isLimitOrder()());

    form.setTakeProfitStopLossEnabled(true);
    // For a sell at 104.5 a stop-loss of 104 is too low, as it needs 105.5. It would block the
    // order if the switch stayed on.
    form.submitStopLoss(price("104"));
    form.setTakeProfitStopLossEnabled(false);
    EXPECT_EQ(form.stopLossPrice(), price("104")) << "turning it off keeps the values, which are then ignored";
    // No quantity was entered in this test, so this check speaks for the prices alone.
    EXPECT_TRUE(form.checkIsActive());
}

TEST_F(TradeFormStateTest, TheSliderAndTheQuantityFieldMoveEachOtherAndCoinOrLeverageResetBoth)
{
    TradeFormState form(*logic);
    // Read once and reused below; this holds because quotes stand still and leverage has not
    // changed yet.
    const Decimal limit = form.maxQuantity();
    ASSERT_GT(limit, dec("3")) << "the demo wallet affords some ether";
    EXPECT_EQ(limit.scale(), 3) << "ether trades in thousandths";
    form.moveSlider(50);
    EXPECT_EQ(logic->quantity()(), decimalTruncated(limit * dec("0.5"), 3));
    form.submitQuantity(dec("2.9005"));
    EXPECT_EQ(logic->quantity()(), dec("2.9")) << "cut to thousandths, not to whole units";
    // The percentage comes from the typed 2.9005, not from the 2.9 that reached the logic. The
    // expected value is divided with the same argument of 10, so that an endless quotient still
    // compares equal.
    EXPECT_EQ(form.quantityPercent(), (dec("2.9005") * dec("100")).divide(limit, 10));
    form.submitQuantity(dec("0"));
    EXPECT_EQ(form.quantityPercent(), (dec("2.9005") * dec("100")).divide(limit, 10)) << "no quantity keeps the slider";

    // Moves away from 0 first; otherwise the reset to 0 after the leverage change would prove
    // nothing. The same goes for the coin below.
    form.moveSlider(100);
    const QList<qint64> leverages = logic->marginRatios();
    form.chooseLeverage(leverages.last());
    EXPECT_EQ(logic->marginRatio()(), leverages.last());
    EXPECT_EQ(logic->quantity()(), dec("0"));
    EXPECT_EQ(form.quantityPercent(), dec("0"));

    form.moveSlider(100);
    ASSERT_FALSE(logic->paymentList().isEmpty());
    form.chooseCoin(logic->paymentList().first());
    EXPECT_EQ(logic->quantity()(), dec("0"));
    EXPECT_EQ(form.quantityPercent(), dec("0"));
}

TEST_F(TradeFormStateTest, ConfirmBuildsTheEntityFromTheValuesOfTheMoment)
{
    movePrices("105.5", "104.5");
    TradeFormState form(*logic);
    form.submitQuantity(dec("3"));
    form.setTakeProfitStopLossEnabled(true);
    // Replaces the seeded 106.5 and stays above that minimum, so the order can still be confirmed.
    form.submitTakeProfit(price("107.1"));
    ASSERT_TRUE(form.canConfirm());
    const TradeEntity withStops = form.confirm();
    EXPECT_TRUE(withStops.isBuy);
    EXPECT_EQ(withStops.orderType, TradeOrderType::marketPrice);
    EXPECT_EQ(withStops.price.decimal(), dec("105.5"));
    EXPECT_EQ(withStops.takeProfit.decimal(), dec("107.1")) << "the shortest text";
    EXPECT_EQ(withStops.quantity.decimal(), Decimal::fromInt64(3));
    // Confirming also keeps the entity in the state, where it can be read afterwards.
    EXPECT_EQ(form.tradeEntity()->takeProfit, withStops.takeProfit);

    form.setTakeProfitStopLossEnabled(false);
    // The state still holds 107.1; confirm() leaves it out of the entity while the switch is off.
    EXPECT_EQ(form.confirm().takeProfit.decimal(), Decimal()) << "stops only while the switch is on";

    form.chooseOrderType(TradeFormState::limitOrder);
    // The limit price was seeded with the ask 105.5, and a limit buy must be strictly below it.
    // 100.25 then satisfies this.
    EXPECT_FALSE(form.canConfirm()) << "a limit buy at the ask";
    form.submitLimitPrice(price("100.25"));
    EXPECT_TRUE(form.canConfirm());
    const TradeEntity limit = form.confirm();
    EXPECT_EQ(limit.orderType, TradeOrderType::limitPrice);
    EXPECT_EQ(limit.price.decimal(), dec("100.25"));
}

TEST_F(TradeFormStateTest, TextsExplainTheBlockedOrder)
{
    movePrices("105.5", "104.5");
    TradeFormState form(*logic);
    form.setTakeProfitStopLossEnabled(true);
    // 106 is above the price but less than one unit away, so the order is blocked and the text
    // names 106.5.
    form.submitTakeProfit(price("106"));
    EXPECT_FALSE(form.checkIsActive());
    EXPECT_EQ(form.takeProfitMinError(),
              keyText(QStringLiteral("marketPage_takeProfitMinError"), {{QStringLiteral("amount"), QStringLiteral("106.5")}}));
    EXPECT_TRUE(form.stopLossMinError().isEmpty());
    EXPECT_TRUE(form.amountError().isEmpty()) << "nothing asked yet";
    form.submitQuantity(dec("1"));
    EXPECT_TRUE(form.amountError().isEmpty()) << "above the instrument's minimum";
}

} // namespace
} // namespace tavrin
