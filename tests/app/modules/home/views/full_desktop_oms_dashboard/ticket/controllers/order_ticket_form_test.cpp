/*
 * Drives the order ticket form by itself, with a detail, an account and quotes built in memory,
 * and checks validation, steppers, slider, limits, leverage, price filling, fee and request body.
 * Applying a detail gives the form its quotes, price and leverage; later quotes and edits change
 * that state, and amounts, verdicts and requests are computed from it. The account is not part of
 * that state: it is passed into the calls that need it, so a change to it counts from the next
 * call. Several tests depend on the order of calls, since choosing a side or type can rewrite the
 * price.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_form.h"

#include "app/utils/format/key_text.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// Parses the text directly, so expected values such as 86.2180075 are exact and can be compared
// with plain equality.
Decimal d(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// An amount of the USDT account the tests trade from.
Money usdt(const char *text)
{
    return Money(d(text), Coin::usdt());
}

// Decodes UTF-8, which the Chinese validation messages and the dash for a missing quote need;
// reading them as Latin-1 would garble them.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// EURUSD at 1.2 / 1.199 with a tick of 0.0001, an account of 10 000 and
// leverage 1, 10 or 20.
class OrderTicketFormTest : public ::testing::Test {
protected:
    // The detail leaves maxQty, maxAmount, minAmount, quantityPrecision and openFee unset, so most
    // tests run on the form's defaults: at most 1000 whole units, at least 100 in amount and no
    // fee.
    OrderTicketFormTest()
    {
        account.brokerAllows = true;
        account.balance = usdt("10000");
        account.coinNickname = s("USDT");
        account.leverageOptions = {1, 10, 20};
        detail.ask = d("1.2");
        detail.bid = d("1.199");
        detail.tickSize = d("0.0001");
        detail.pricePrecision = 4;
        detail.canOrder = true;
        // Comes last because it takes prices and leverage from the detail and account as they are
        // now; a test that edits the detail has to apply it again.
        form.applyDetail(detail, account);
    }

    // Passed to the form on each call, so a test can change the balance or the leverages here
    // without applying the detail again.
    OrderTicketAccount account;
    TickerDetailDTO detail;
    OrderTicketForm form{InstrumentKey{MarketType::forex, s("EURUSD")}};
};

// Validation returns one message, that of the first check to fail. Rows that target a later check
// therefore type a quantity of 100, worth 120 at 1.2, which passes the quantity checks and the
// minimum amount.
TEST_F(OrderTicketFormTest, TheFirstFailingCheckGivesItsMessage)
{
    struct Case {
        const char *name;
        // Changes the form, the account or both, starting from the valid detail and account of the
        // fixture.
        std::function<void(OrderTicketForm &, OrderTicketAccount &)> arrange;
        std::optional<QString> message;
    };
    const QString instrument = s("请先选择有效的交易品种");
    const QString noQuote = s("当前方向的行情价格暂不可用，请等待行情更新");
    const QString quantity = s("请输入大于 0 的下单数量");
    const QString aboveLimit = s("下单数量超过当前可买/可卖上限");
    const QString limitPrice = s("请输入有效的限价");
    const QString takeProfit = s("止盈价必须大于 0");
    const QString stopLoss = s("止损价必须大于 0");
    // Stands for two refusals: an amount outside the limits, and a quantity that does not fall on
    // the quantity step.
    const QString funds = s("可用资金或订单金额不符合交易要求");
    // Builds an arrangement that only types the given quantity, for rows where nothing else
    // differs from the valid case.
    auto qty = [](const char *text) { return [text](OrderTicketForm &f, OrderTicketAccount &) {
                                          f.setText(OrderTicketField::quantity, QString::fromUtf8(text)); }; };
    // Worked limits at a price of 1.2: a balance of 1.5 pays for 1.25 units, cut to 1, so 1.5 is
    // above the limit. A balance of 6 pays for 5, so 1.5 is within the limit but fails as a
    // fraction of a whole unit. 83 units are worth 99.6, just under the minimum of 100.
    const Case cases[] = {
        {"valid", qty("100"), std::nullopt},
        {"broker refuses", [](auto &f, auto &a) { f.setText(OrderTicketField::quantity, s("100")); a.brokerAllows = false; }, instrument},
        {"no detail", [](auto &f, auto &) { f.clearDetail(); }, instrument},
        {"cannot order", [this](auto &f, auto &a) { auto x = detail; x.canOrder = false; f.applyDetail(x, a); }, instrument},
        {"no symbol", [](auto &f, auto &) { f.changeInstrument(InstrumentKey{MarketType::forex, QString()}); }, instrument},
        {"market without ask", [](auto &f, auto &) { f.applyQuote(std::nullopt, d("1.1")); }, noQuote},
        {"market with a quote error", [](auto &f, auto &) { f.setQuoteError(s("Current price unavailable")); }, noQuote},
        {"empty quantity", qty(""), quantity},
        {"zero quantity", qty("0"), quantity},
        {"text quantity", qty("abc"), quantity},
        {"above the limit of 1000", qty("1001"), aboveLimit},
        {"1.5 above a limit of 1", [](auto &f, auto &a) { a.balance = usdt("1.5"); f.setText(OrderTicketField::quantity, s("1.5")); }, aboveLimit},
        {"1.5 within a limit of 5", [](auto &f, auto &a) { a.balance = usdt("6"); f.setText(OrderTicketField::quantity, s("1.5")); }, funds},
        {"limit without price", [](auto &f, auto &) { f.selectOrderType(true); f.setText(OrderTicketField::price, {}); f.setText(OrderTicketField::quantity, s("100")); }, limitPrice},
        {"limit at a negative price", [](auto &f, auto &) { f.selectOrderType(true); f.setText(OrderTicketField::price, s("-1")); f.setText(OrderTicketField::quantity, s("100")); }, limitPrice},
        {"take-profit 0", [](auto &f, auto &) { f.setStopsEnabled(true); f.setText(OrderTicketField::takeProfit, s("0")); f.setText(OrderTicketField::quantity, s("100")); }, takeProfit},
        {"stop-loss text", [](auto &f, auto &) { f.setStopsEnabled(true); f.setText(OrderTicketField::stopLoss, s("x")); f.setText(OrderTicketField::quantity, s("100")); }, stopLoss},
        {"blank stops are not checked", [](auto &f, auto &) { f.setStopsEnabled(true); f.setText(OrderTicketField::takeProfit, s("  ")); f.setText(OrderTicketField::quantity, s("100")); }, std::nullopt},
        {"stops off are not checked", [](auto &f, auto &) { f.setText(OrderTicketField::takeProfit, s("0")); f.setText(OrderTicketField::quantity, s("100")); }, std::nullopt},
        {"below the minimum amount", qty("83"), funds},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new form and a copy of the account for each row, because the arrangements change both
        // and would otherwise affect the rows after them.
        OrderTicketForm each(InstrumentKey{MarketType::forex, s("EURUSD")});
        OrderTicketAccount who = account;
        each.applyDetail(detail, who);
        c.arrange(each, who);
        EXPECT_EQ(each.validate(who), c.message);
    }
}

// The sums are decimal, so 9.99 + 0.01 gives 10 with no trailing zeros or binary residue. Text
// that is not a number counts as 0, and a thousands separator is accepted: 1,000.5 + 0.5 is 1001.
TEST_F(OrderTicketFormTest, PriceSteppersAddTheTickExactlyAndStopAtZero)
{
    struct Case {
        const char *start;
        std::optional<const char *> tick;
        int direction;
        const char *expected;
    };
    const Case cases[] = {
        {"1.2", "0.001", +1, "1.201"}, {"9.99", "0.01", +1, "10"}, {"0", "0.01", -1, "0"},
        {"0.005", "0.01", -1, "0"},    {"abc", "0.5", +1, "0.5"},  {"1,000.5", "0.5", +1, "1001"},
        {"1", std::nullopt, +1, "1.01"}, {"1.0001", "0.0001", -1, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        auto x = detail;
        // Without a tick size the step is 0.01, even though the detail's price precision is 4: 1
        // becomes 1.01 and not 1.0001.
        x.tickSize = c.tick ? std::optional<Decimal>(d(*c.tick)) : std::nullopt;
        form.applyDetail(x, account);
        for (const auto field : {OrderTicketField::price, OrderTicketField::takeProfit, OrderTicketField::stopLoss}) {
            // Typed after the detail is applied and again for each field, so the step starts from
            // this text and not from a price filled from the quote.
            form.setText(field, s(c.start));
            form.stepPrice(field, c.direction);
            EXPECT_EQ(form.text(field), s(c.expected));
        }
    }
}

TEST_F(OrderTicketFormTest, QuantityStepperAndSliderStayWithinTheLimit)
{
    // The balance would pay for 8333 units at 1.2, so the limit here is the default cap of 1000
    // and the shares below are shares of that.
    ASSERT_EQ(form.orderAmount(account).quantityLimit, d("1000"));
    form.stepQuantity(-1, account);
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("0"));
    form.setText(OrderTicketField::quantity, s("1000"));
    // Already at the limit, so another step leaves the quantity there; the step down from zero
    // above is held in the same way.
    form.stepQuantity(+1, account);
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("1000"));
    EXPECT_EQ(form.sizeFraction(), 1.0);

    form.tapPercent(50, account);
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("500"));
    EXPECT_EQ(form.sizeFraction(), 0.5);
    // 3337 / 10000 of 1000 is 333.7, cut down to 333 and not rounded up. The fraction is then
    // taken from the quantity, so the slider rests at 0.333 and not at the 0.3337 it was moved to.
    form.moveSlider(3337, 10000, account);
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("333"));
    EXPECT_DOUBLE_EQ(form.sizeFraction(), 0.333);

    // Without a detail there is no limit: the slider rests at 0.
    form.clearDetail();
    form.refreshEstimate(account);
    EXPECT_EQ(form.orderAmount(account).quantityLimit, d("0"));
    EXPECT_EQ(form.sizeFraction(), 0.0);
}

// BTCUSDT traded in ten-thousandths at 43,001.5, leverage 5, fee 0.05 %,
// 7,917.66 available: one coin costs 8,600.3 of margin and 21.50075 of fee,
// so 0.9183 coins are the most the balance pays for.
TEST_F(OrderTicketFormTest, ACoinTradesInTheStepsOfItsQuantityPrecision)
{
    account.balance = usdt("7917.66");
    // Set before the detail is applied, because the form then takes a leverage that is on offer,
    // here 5.
    account.leverageOptions = {5, 10, 20};
    TickerDetailDTO btc;
    btc.ask = d("43001.5");
    btc.bid = d("43000.5");
    btc.tickSize = d("0.1");
    btc.pricePrecision = 1;
    btc.quantityPrecision = 4;
    btc.maxQty = d("1000000");
    btc.maxAmount = d("1000000");
    btc.minAmount = d("0.0001");
    // A percentage: the fee of one coin is 43,001.5 x 0.0005 = 21.50075.
    btc.openFee = d("0.05");
    btc.canOrder = true;
    OrderTicketForm ticket(InstrumentKey{MarketType::crypto, s("BTCUSDT")});
    ticket.applyDetail(btc, account);

    // 0.9183 coins cost about 7,917.40 and 0.9184 about 7,918.26, so only the first fits into the
    // balance of 7,917.66.
    EXPECT_EQ(ticket.orderAmount(account).quantityLimit, d("0.9183"));
    ticket.setText(OrderTicketField::quantity, s("0.01"));
    // 430.015 / 5 + 430.015 x 0.0005.
    EXPECT_EQ(ticket.orderAmount(account).amount, d("86.2180075"));
    EXPECT_EQ(ticket.validate(account), std::nullopt);
    EXPECT_EQ(ticket.buildRequest(account).qty, d("0.01"));
    ticket.chooseLeverage(s("20 x"));
    // 43,001.5 / 20 + 21.50075 = 2,171.57575 a coin: 3.6460... coins.
    EXPECT_EQ(ticket.orderAmount(account).quantityLimit, d("3.646"));
    EXPECT_EQ(ticket.validate(account), std::nullopt);
    ticket.chooseLeverage(s("5 x"));

    // With four places of quantity the step is 0.0001, so 0.01 becomes 0.0101.
    ticket.stepQuantity(+1, account);
    EXPECT_EQ(ticket.text(OrderTicketField::quantity), s("0.0101"));
    // Half a step off the grid: the quantity is well within the limit, so the refusal comes from
    // the step.
    ticket.setText(OrderTicketField::quantity, s("0.01005"));
    EXPECT_EQ(ticket.validate(account), s("可用资金或订单金额不符合交易要求"));
    ticket.setText(OrderTicketField::quantity, s("0.9184"));
    EXPECT_EQ(ticket.validate(account), s("下单数量超过当前可买/可卖上限"));
    // The typed 0.9184 is above the limit, and stepping up from there brings it back to 0.9183
    // instead of going further.
    ticket.stepQuantity(+1, account);
    EXPECT_EQ(ticket.text(OrderTicketField::quantity), s("0.9183"));
    // Half of 0.9183 is 0.45915 and a quarter is 0.229575; both are cut down to the step, to
    // 0.4591 and 0.2295.
    ticket.tapPercent(50, account);
    EXPECT_EQ(ticket.text(OrderTicketField::quantity), s("0.4591"));
    ticket.moveSlider(1, 4, account);
    EXPECT_EQ(ticket.text(OrderTicketField::quantity), s("0.2295"));
}

// The slider's share of a limit with eight places is computed exactly and
// cut to the grid: a third of 1.00000001 is 0.33333333, not the 0.333333
// that a share read from the slider's double to six places gives.
TEST_F(OrderTicketFormTest, TheSliderTakesAnExactShareOfTheLimitCutToTheGrid)
{
    auto x = detail;
    x.quantityPrecision = 8;
    // The balance would pay for far more, so maxQty decides the limit and its last digit has to
    // survive the slider's arithmetic.
    x.maxQty = d("1.00000001");
    form.applyDetail(x, account);
    ASSERT_EQ(form.orderAmount(account).quantityLimit, d("1.00000001"));
    struct Case {
        int position;
        int steps;
        const char *quantity;
        double fraction;
    };
    // Two thirds of 1.00000001 is 0.666666673..., cut to 0.66666667. The expected fraction is the
    // cut quantity over the limit, not position over steps.
    const Case cases[] = {
        {0, 3, "0", 0},
        {1, 3, "0.33333333", 0.33333333 / 1.00000001},
        {2, 3, "0.66666667", 0.66666667 / 1.00000001},
        {3, 3, "1.00000001", 1},
        {7, 3, "1.00000001", 1}, // past the end: the whole limit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " / " << c.steps);
        // A quantity that no row expects, so each result must have been written by the slider;
        // otherwise the last row would pass on what the row before it left.
        form.setText(OrderTicketField::quantity, s("0.5"));
        form.moveSlider(c.position, c.steps, account);
        EXPECT_EQ(form.text(OrderTicketField::quantity), s(c.quantity));
        EXPECT_TRUE(form.quantityStep().holds(d(c.quantity)));
        EXPECT_DOUBLE_EQ(form.sizeFraction(), c.fraction);
    }
}

// The balance is made large enough that it never decides the limit, which leaves the defaults for
// quantity and amount to show themselves.
TEST_F(OrderTicketFormTest, MissingLimitsTakeTheirDefaults)
{
    // 1000 units at most, whatever the balance.
    account.balance = usdt("100000000");
    EXPECT_EQ(form.orderAmount(account).quantityLimit, d("1000"));
    // At most 2 000 000 in amount: 1 000 000 units at a price of 2.
    auto x = detail;
    // Raised above 1,000,000 so that the cap on the amount is reached before the cap on the
    // quantity.
    x.maxQty = d("5000000");
    x.ask = d("2");
    form.applyDetail(x, account);
    EXPECT_EQ(form.orderAmount(account).quantityLimit, d("1000000"));
    // At least 100 in amount: 49 units at 2 are too few, 50 enough.
    form.setText(OrderTicketField::quantity, s("49"));
    EXPECT_FALSE(form.orderAmount(account).withinLimits);
    // 50 x 2 is exactly 100, so the minimum itself is still accepted.
    form.setText(OrderTicketField::quantity, s("50"));
    EXPECT_TRUE(form.orderAmount(account).withinLimits);
}

// The form stores the chosen leverage, while the active one is worked out against the account's
// current offers. A choice no longer offered is replaced by the first offer when the active
// leverage is read.
TEST_F(OrderTicketFormTest, LeverageFallsBackToTheOffers)
{
    EXPECT_EQ(form.activeLeverage(account), 1);
    form.chooseLeverage(s("20 x"));
    EXPECT_EQ(form.activeLeverage(account), 20);
    account.leverageOptions = {5, 10};
    EXPECT_EQ(form.activeLeverage(account), 5);
    // Text without a number stores 1, although 1 is not among the offers of 5 and 10 at this
    // point.
    form.chooseLeverage(s("many"));
    EXPECT_EQ(form.leverage(), 1);
    // A new detail takes an offered leverage.
    form.applyDetail(detail, account);
    EXPECT_EQ(form.leverage(), 5);
}

TEST_F(OrderTicketFormTest, SideAndTypeFillThePriceFromTheQuote)
{
    EXPECT_EQ(form.text(OrderTicketField::price), s("1.2"));
    form.selectOrderType(true);
    form.setText(OrderTicketField::price, s("1.15"));
    // Choosing a side replaces the price even in a limit order: the typed 1.15 gives way to the
    // bid.
    form.selectSide(false);
    EXPECT_EQ(form.text(OrderTicketField::price), s("1.199"));
    form.applyQuote(d("1.3"), std::nullopt);
    // The new quote has no bid, so choosing the sell side again empties the price instead of
    // keeping the old 1.199.
    form.selectSide(false);
    EXPECT_EQ(form.text(OrderTicketField::price), QString());
    // A limit order with an empty price takes the next quote.
    form.applyQuote(d("1.3"), d("1.29"));
    EXPECT_EQ(form.text(OrderTicketField::price), s("1.29"));
    form.setText(OrderTicketField::price, s("1.1"));
    // Choosing limit while a price is typed keeps it; the change to market just below discards it
    // for the current bid.
    form.selectOrderType(true);
    EXPECT_EQ(form.text(OrderTicketField::price), s("1.1"));
    form.selectOrderType(false);
    EXPECT_EQ(form.text(OrderTicketField::price), s("1.29"));
    // Quotes are shown with the detail's four places, so 1.29 is padded to 1.2900, and a missing
    // quote becomes a dash.
    EXPECT_EQ(form.formatOrderQuote(form.quotes().bid()), s("1.2900"));
    EXPECT_EQ(form.formatOrderQuote(std::nullopt), s("—"));
}

TEST_F(OrderTicketFormTest, APositiveQuoteClearsTheQuoteError)
{
    form.setQuoteError(s("current price unavailable"));
    EXPECT_FALSE(form.marketOrderReady());
    // The form is on the buy side, so a quote with a bid but no ask gives it no usable price and
    // the error stays.
    form.applyQuote(std::nullopt, d("1.1"));
    EXPECT_TRUE(form.quoteError().has_value());
    form.applyQuote(d("1.21"), d("1.2"));
    EXPECT_FALSE(form.quoteError().has_value());
    EXPECT_TRUE(form.marketOrderReady());
}

TEST_F(OrderTicketFormTest, TheRequestBodyOfALimitAndAMarketOrder)
{
    form.selectOrderType(true);
    form.chooseLeverage(s("20 x"));
    form.setText(OrderTicketField::price, s("1.1985"));
    form.setText(OrderTicketField::quantity, s("3"));
    // The stop-loss field is left blank with stops on, so the body carries the take-profit and an
    // explicit null for the stop-loss.
    form.setStopsEnabled(true);
    form.setText(OrderTicketField::takeProfit, s("1.25"));
    EXPECT_EQ(Json::compact(form.buildRequest(account).toJson()).toStdString(),
              std::string(R"({"ticker":"EURUSD","orderType":1,"orderSide":1,"qty":"3","coinType":100,"walletType":0,)"
                         R"("price":"1.1985","marginRate":20,"stopLoss":null,"takeProfit":"1.25","marketType":0})"));

    // A market sell sends the bid, 190.4, as its price; no price is typed in this half of the
    // test.
    OrderTicketForm market(InstrumentKey{MarketType::stock, s("AAPL")});
    auto x = detail;
    x.ask = d("190.5");
    x.bid = d("190.4");
    market.applyDetail(x, account);
    market.selectSide(false);
    market.setText(OrderTicketField::quantity, s("2"));
    // Stops switched off are not sent, whatever their fields hold.
    market.setText(OrderTicketField::stopLoss, s("180"));
    // Changed after the detail was applied, yet the body has coinType 0 in place of 100: the coin
    // comes from the balance passed in when the request is built.
    account.balance = Money(account.balance.amount(), Coin::usd());
    EXPECT_EQ(Json::compact(market.buildRequest(account).toJson()).toStdString(),
              std::string(R"({"ticker":"AAPL","orderType":0,"orderSide":0,"qty":"2","coinType":0,"walletType":0,)"
                         R"("price":"190.4","marginRate":1,"stopLoss":null,"takeProfit":null,"marketType":3})"));
}

TEST_F(OrderTicketFormTest, ResultLinesAndTheFeeOfThePriceSent)
{
    form.setText(OrderTicketField::quantity, s("10"));
    // Without an openFee there is no fee at all, which is kept apart from a fee of zero.
    EXPECT_FALSE(form.fee().has_value());
    auto x = detail;
    x.openFee = d("0.1");
    form.applyDetail(x, account);
    // The price field still says 1.2 while the ask moved: the fee follows
    // the price the order is sent with.
    form.applyQuote(d("1.5"), d("1.49"));
    EXPECT_EQ(form.text(OrderTicketField::price), s("1.2"));
    // 10 units at 1.5 are worth 15, and 0.1 % of that is 0.015; the 1.2 still in the price field
    // would have given 0.012.
    EXPECT_EQ(form.fee(), d("0.015"));
    const auto lines = form.resultDetails(account);
    // Fatal, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].value, keyText(s("tradeOrder_collectBuy")));
    EXPECT_EQ(lines[1].value, s("10"));
    EXPECT_EQ(lines[2].label, keyText(s("tradeOrder_holdingList_price")));
    EXPECT_EQ(lines[3].value, s("USDT"));
    EXPECT_EQ(lines[4].label, keyText(s("tradeOrder_serviceCharge")));

    form.selectOrderType(true);
    form.setText(OrderTicketField::price, s("1.4"));
    form.selectSide(false);
    // Typed again because choosing the sell side has just replaced it with the bid of 1.49. The
    // fee then follows the typed price: 10 x 1.4 x 0.001 = 0.014.
    form.setText(OrderTicketField::price, s("1.4"));
    const auto limitLines = form.resultDetails(account);
    EXPECT_EQ(limitLines[0].value, keyText(s("tradeOrder_collectSell")));
    EXPECT_EQ(limitLines[2].value, s("1.4"));
    EXPECT_EQ(form.fee(), d("0.014"));
}

// Detail, quotes, entered texts and the stops switch belong to the instrument and are cleared;
// side, order type and leverage are the user's choices and stay.
TEST_F(OrderTicketFormTest, ANewInstrumentResetsItsStateButKeepsTheChoices)
{
    form.selectSide(false);
    form.selectOrderType(true);
    form.chooseLeverage(s("10 x"));
    form.setStopsEnabled(true);
    form.setText(OrderTicketField::quantity, s("7"));
    form.setText(OrderTicketField::takeProfit, s("2"));
    // The instrument is already selected, so the call reports no change.
    EXPECT_FALSE(form.changeInstrument(InstrumentKey{MarketType::forex, s("EURUSD")}));
    // The ticker is the same and only the market differs, which is enough to count as a new
    // instrument.
    ASSERT_TRUE(form.changeInstrument(InstrumentKey{MarketType::crypto, s("EURUSD")}));
    EXPECT_FALSE(form.detail().has_value());
    EXPECT_FALSE(form.quotes().ask().has_value());
    // The quantity resets to the text 0, whereas the price and take-profit fields become empty.
    EXPECT_EQ(form.text(OrderTicketField::quantity), s("0"));
    EXPECT_EQ(form.text(OrderTicketField::takeProfit), QString());
    EXPECT_EQ(form.text(OrderTicketField::price), QString());
    EXPECT_FALSE(form.stopsEnabled());
    EXPECT_EQ(form.sizeFraction(), 0.0);
    EXPECT_FALSE(form.isBuy());
    EXPECT_TRUE(form.isLimit());
    EXPECT_EQ(form.leverage(), 10);
}

} // namespace
} // namespace tavrin
