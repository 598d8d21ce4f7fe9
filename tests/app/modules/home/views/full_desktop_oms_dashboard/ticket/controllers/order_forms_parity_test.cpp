/*
 * Enters the same order into two separate order forms and checks that both reach the same quantity
 * limit, price, margin, fee, total, verdict and request bytes. A table supplies the orders; for
 * each row the test finds or creates the detail page's logic, builds a form over it, fires a live
 * quote through the event bus, and hands a standalone ticket the same detail, wallet and quote
 * directly. Entries then go in as typed values on one side and as text on the other. The detail
 * logic outlives a row and is shared by rows on one ticker, while both forms are new in each row.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_form.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/market/list/detail/controllers/detail_order_flow.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_backend_fixture.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/services/global/rewritten_app_answers.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/json/json_value.h"
#include "app/utils/json/json_writer.h"
#include "support/json_literals.h"

#include <gtest/gtest.h>

#include <map>

namespace tavrin {
namespace {

// Parses decimal text straight into a price, so a table value such as 12345678.123456789 keeps its
// seventeen digits and never passes through a double.
Price priceOf(const char *text)
{
    return Price::parse(QString::fromLatin1(text));
}

// Plain ASCII table text as a QString, used for tickers, typed entries and expected figures alike.
QString latin(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// What the detail form sent for a price before it held exact decimals: the
// price went through a double and back through the double's shortest text.
QString throughDouble(const Price &value)
{
    // The shortest text that reads back as the same double can have fewer digits than the price:
    // 12345678.123456789 comes back as 12345678.12345679, while 43001.12345678 survives unchanged.
    return Decimal::fromJsonNumber(JsonNumber::fromDouble(decimalToDouble(value.decimal()))).toString();
}

// One order entered the same way into the detail page's order form and the
// trade desk's ticket, on the same instrument of the demo venue, the same
// wallet and the same live quote.
struct Case {
    // Shown through SCOPED_TRACE, so a failing expectation in the shared loop names the row it
    // belongs to.
    const char *name;
    // Also the key under which an opened detail is cached; the market type is not part of that
    // key, so one ticker must not appear in the table under two markets.
    const char *ticker;
    MarketType market;
    // A market buy is priced at the ask and a market sell at the bid, so the two differ in every
    // row to expose a form that takes the wrong one.
    const char *ask, *bid;
    bool buy;
    // A limit order at this price (plus the second, when given); a market
    // order without one.
    const char *limitPrice, *limitPriceAdded;
    // The typed quantity; none: the largest quantity (slider and 100 %).
    const char *quantity;
    // Must be among the leverages offered for the instrument; the loop asserts this before it
    // enters anything.
    qint64 leverage;
    // Stops of a market order; none: the switch stays off.
    const char *takeProfit, *stopLoss;
    // The exact figures, none where they follow the wallet's balance.
    const char *margin, *fee, *cost;
    // The create-order body; none where it follows the wallet's balance.
    const char *body;
    // The price text the double used to send when it was not the price.
    const char *doubleSent;
};

// Coins the demo venue does not list, priced in steps of 0.00000001: one
// traded in whole units, one in steps of 0.00000001 too.
JsonValue finelySteppedCoin(const QString &ticker)
{
    // Fees are percentages here: an openFee of 0.05 charges 0.0005 of the order's value. For
    // 123456789 units at 0.0000095 the value is 1172.8394955, which gives the expected fee of
    // 0.58641974775.
    if (ticker == u"TINYUSDT")
        return test::json(R"({"ticker":"TINYUSDT","symbol":"TINYUSDT","name":"TINY/USDT","marketType":2,)"
                          R"("ask":"0.0000095","bid":"0.00000948","pricePrecision":8,"tickSize":"0.00000001",)"
                          R"("minPrice":"0.00000001","quantityPrecision":0,"maxQty":"100000000000000",)"
                          R"("maxAmount":"1000000","minAmount":"0.00000001","canOrder":true,"buyRate":"0.0005",)"
                          R"("sellRate":"0.0005","openFee":"0.05","closeFee":"0.05"})");
    // Eight places of quantity times eight of price give sixteen, and the fee rate adds more, so
    // 12345.67890123 at 0.00012346 needs a fee with twenty places. Rounding anywhere on the way
    // shows up in the expected text.
    if (ticker == u"DUSTUSDT")
        return test::json(R"({"ticker":"DUSTUSDT","symbol":"DUSTUSDT","name":"DUST/USDT","marketType":2,)"
                          R"("ask":"0.00012345","bid":"0.00012343","pricePrecision":8,"tickSize":"0.00000001",)"
                          R"("minPrice":"0.00000001","quantityPrecision":8,"maxQty":"100000000000",)"
                          R"("maxAmount":"1000000","minAmount":"0.00000001","canOrder":true,"buyRate":"0.00075",)"
                          R"("sellRate":"0.00075","openFee":"0.075","closeFee":"0.075"})");
    // A null value means the ticker is not one of the fine coins; the rewriter in the fixture
    // tests for it and then supplies no answer of its own.
    return {};
}

// Adds to the backend fixture the answers, cached details and quotes that the comparison needs.
// The rewrites are installed in the constructor, before the test body opens a further detail.
class OrderFormsParityTest : public test::TradeFormBackendFixture {
protected:
    // Both forms read an instrument through the ticker detail and its
    // leverages through the maker's information: the fine coins are served
    // there, and coins trade at 1 x to 100 x.
    OrderFormsParityTest()
    {
        test::rewriteAppAnswers(backend.routes(), QStringLiteral("market/ticker-detail"),
                                [](const JsonObject &body, const JsonValue &) -> std::optional<JsonValue> {
                                    // The ticker is read from the request body, so the answer is
                                    // chosen by the instrument asked for and not by the order of
                                    // the requests.
                                    JsonValue coin = finelySteppedCoin(body.value(u"ticker").toString());
                                    // Returning nullopt for other tickers leaves them without a
                                    // replacement, so ETHUSDT, BTCUSDT and the rest keep the demo
                                    // venue's own detail.
                                    return coin.isNull() ? std::nullopt : std::optional<JsonValue>(std::move(coin));
                                });
        test::rewriteAppAnswers(backend.routes(), QStringLiteral("public/get-maker-info"),
                                [](const JsonObject &, const JsonValue &served) -> std::optional<JsonValue> {
                                    // An answer that is not an object has no leverage list to
                                    // edit, so it gets no replacement.
                                    if (!served.isObject())
                                        return std::nullopt;
                                    // The served object is copied and edited rather than built
                                    // anew, so its other fields, and the leverages of the other
                                    // markets, stay as served.
                                    JsonObject info = served.asObject();
                                    JsonObject leverages = info.value(u"marginRateList").toObject();
                                    JsonArray coinLeverages;
                                    // Covers each leverage the crypto rows use: 1, 5, 10, 20 and
                                    // 100. A new crypto row with another leverage needs it added
                                    // here, or the loop's assertion on the margin ratios stops the
                                    // test.
                                    for (qint64 leverage : {1, 5, 10, 20, 100})
                                        coinLeverages.append(leverage);
                                    leverages.insert(QStringLiteral("crypto"), std::move(coinLeverages));
                                    info.insert(QStringLiteral("marginRateList"), std::move(leverages));
                                    return info;
                                });
    }

    // Returns a detail for the row's ticker, opening it at most once. The reference stays valid
    // for the whole test because the fixture or the map owns the object.
    MarketDetailLogic &detailLogic(const Case &c)
    {
        // The fixture already holds one open detail; a row on its ticker uses that one instead of
        // opening a second for the same instrument.
        if (latin(c.ticker) == logic->ticker())
            return *logic;
        // Indexing the map inserts an empty pointer for a new ticker, and the reference lets the
        // assignment below fill that same entry.
        auto &opened = others[latin(c.ticker)];
        if (!opened) {
            MarketListItem row;
            row.ticker = latin(c.ticker);
            // Registered in the container under the instrument's own tag, so details of several
            // instruments can be registered side by side.
            opened = DependencyContainer::instance().put<MarketDetailLogic>(
                std::make_shared<MarketDetailLogic>(InstrumentKey{c.market, row.ticker}, row),
                {.tag = MarketDetailLogic::containerTag({c.market, row.ticker})});
            // Runs the loading task to its end before the detail is handed out, because the loop
            // asserts at once that ordering is possible and reads the leverages.
            test::runTask(opened->initialized());
        }
        return *opened;
    }

    // Gives the detail side its live prices by events, the way the ticket later gets them through
    // applyQuote. Both sides must receive the same ask and bid, or the prices and limits could not
    // match.
    void quote(const Case &c, const MarketDetailLogic &detail)
    {
        const qint64 code = value(*marketTypeEnum(c.market));
        MarketQuoteItem item;
        // Events carry the market as its wire number, the same number the request body shows as
        // marketType, for example 2 for crypto and 1 for spot.
        item.marketType = WireEnum<MarketTypeEnum>(code);
        item.ticker = detail.ticker();
        item.ask = Decimal::parse(QByteArrayView(c.ask));
        item.bid = Decimal::parse(QByteArrayView(c.bid));
        eventBus().fire(MarketQuoteEvent(item));
        // The depth book has one level on each side at exactly the quoted ask and bid, so quote
        // and book cannot disagree about the best price.
        MarketQuoteDepth book;
        book.marketType = WireEnum<MarketTypeEnum>(code);
        book.ticker = detail.ticker();
        book.asks = {{item.ask, DepthVolume(QStringLiteral("1"))}};
        book.bids = {{item.bid, DepthVolume(QStringLiteral("1"))}};
        eventBus().fire(MarketQuoteDepthEvent(book));
        // Comes after both events, so nothing is compared until the fixture has settled them.
        settle();
    }

    // Fetches the detail for the ticket through the API provider, so the ticket starts from a
    // served answer and not from values copied out of the other form.
    TickerDetailDTO tickerDetail(const Case &c)
    {
        auto api = registered<ApiProvider>();
        EXPECT_NE(api, nullptr);
        const TickerDTO asked{latin(c.ticker), *marketTypeEnum(c.market)};
        return test::runTask(api->marketGetTickerDetail(asked)).data;
    }

    // Keeps opened details alive from row to row. A later row on the same ticker, such as the
    // second and third BTCUSDT rows, finds the detail here.
    std::map<QString, std::shared_ptr<MarketDetailLogic>> others;
};

// Most comparisons go through text and not through numbers, so two results that are equal in value
// but written differently also fail.
TEST_F(OrderFormsParityTest, TheDetailFormAndTheTicketSizePriceAndSendTheSameOrder)
{
    // Expected figures follow from value = quantity x price, margin = value / leverage, fee =
    // value x rate. First row: 3 x 0.3 = 0.9, margin 0.9 / 5 = 0.18, fee 0.9 x 0.0005 = 0.00045,
    // together 0.18045. Rows without a quantity leave figures and body empty, since those depend
    // on the wallet's balance.
    const Case cases[] = {
        {"limit buy at 0.1 + 0.2, thousandths of ether", "ETHUSDT", MarketType::crypto, "2250.6", "2250.1", true,
         "0.1", "0.2", "3", 5, nullptr, nullptr, "0.18", "0.00045", "0.18045",
         R"({"ticker":"ETHUSDT","orderType":1,"orderSide":1,"qty":"3","coinType":100,"walletType":0,"price":"0.3",)"
         R"("marginRate":5,"stopLoss":null,"takeProfit":null,"marketType":2})",
         nullptr},
        {"one step of 0.001 at the ask, fee of nine places", "ETHUSDT", MarketType::crypto, "2250.61", "2250.11", true,
         nullptr, nullptr, "0.001", 20, nullptr, nullptr, "0.1125305", "0.001125305", "0.113655805",
         R"({"ticker":"ETHUSDT","orderType":0,"orderSide":1,"qty":"0.001","coinType":100,"walletType":0,)"
         R"("price":"2250.61","marginRate":20,"stopLoss":null,"takeProfit":null,"marketType":2})",
         nullptr},
        {"the largest quantity of ether", "ETHUSDT", MarketType::crypto, "2250.6", "2250.1", true, nullptr, nullptr, nullptr, 10,
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"market sell with stops, steps of 0.0001 and a tick of 0.1", "BTCUSDT", MarketType::crypto, "43001.1",
         "43000.1", false, nullptr, nullptr, "0.0003", 10, "42000.5", "44000.5", "1.290003", "0.006450015", "1.296453015",
         R"({"ticker":"BTCUSDT","orderType":0,"orderSide":0,"qty":"0.0003","coinType":100,"walletType":0,)"
         R"("price":"43000.1","marginRate":10,"stopLoss":"44000.5","takeProfit":"42000.5","marketType":2})",
         nullptr},
        {"the largest quantity of bitcoin, sold", "BTCUSDT", MarketType::crypto, "43001.5", "43000.5", false, nullptr, nullptr,
         nullptr, 20, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"a price of eight places", "BTCUSDT", MarketType::crypto, "43001.12345678", "43000.12345678", true, nullptr, nullptr,
         "0.0001", 20, nullptr, nullptr, "0.2150056172839", "0.002150056172839", "0.217155673456739",
         R"({"ticker":"BTCUSDT","orderType":0,"orderSide":1,"qty":"0.0001","coinType":100,"walletType":0,)"
         R"("price":"43001.12345678","marginRate":20,"stopLoss":null,"takeProfit":null,"marketType":2})",
         nullptr},
        {"a price of seventeen digits", "BTCUSDT", MarketType::crypto, "12345678.123456789", "12345678.023456789",
         true, nullptr, nullptr, "0.0001", 5, nullptr, nullptr, "246.91356246913578", "0.61728390617283945",
         "247.53084637530861945",
         R"({"ticker":"BTCUSDT","orderType":0,"orderSide":1,"qty":"0.0001","coinType":100,"walletType":0,)"
         R"("price":"12345678.123456789","marginRate":5,"stopLoss":null,"takeProfit":null,"marketType":2})",
         "12345678.12345679"},
        {"a take-profit exactly one unit up", "ETHUSDT", MarketType::crypto, "0.19", "0.18", true, nullptr, nullptr, "3", 5,
         "0.29", "0", "0.114", "0.000285", "0.114285",
         R"({"ticker":"ETHUSDT","orderType":0,"orderSide":1,"qty":"3","coinType":100,"walletType":0,"price":"0.19",)"
         R"("marginRate":5,"stopLoss":null,"takeProfit":"0.29","marketType":2})",
         nullptr},
        {"limit sell of silver in steps of 0.1", "XAGUSD", MarketType::spot, "23.13", "23.1", false, "23.2", nullptr, "0.3", 50,
         nullptr, nullptr, "0.1392", "0.00348", "0.14268",
         R"({"ticker":"XAGUSD","orderType":1,"orderSide":0,"qty":"0.3","coinType":100,"walletType":0,"price":"23.2",)"
         R"("marginRate":50,"stopLoss":null,"takeProfit":null,"marketType":1})",
         nullptr},
        {"whole fund shares at 1 x, a fee of five places", "TVBAL", MarketType::fund, "12.36", "12.34", true, nullptr,
         nullptr, "7", 1, nullptr, nullptr, "86.52", "0.04326", "86.56326",
         R"({"ticker":"TVBAL","orderType":0,"orderSide":1,"qty":"7","coinType":100,"walletType":0,"price":"12.36",)"
         R"("marginRate":1,"stopLoss":null,"takeProfit":null,"marketType":5})",
         nullptr},
        {"the largest quantity of a fund at 1 x, sold", "TVBOND", MarketType::fund, "9.88", "9.87", false, nullptr,
         nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"whole units of a currency pair at 100 x", "EURUSD", MarketType::forex, "1.08521", "1.08501", true, nullptr, nullptr,
         "100", 100, nullptr, nullptr, "1.08521", "0.0542605", "1.1394705",
         R"({"ticker":"EURUSD","orderType":0,"orderSide":1,"qty":"100","coinType":100,"walletType":0,)"
         R"("price":"1.08521","marginRate":100,"stopLoss":null,"takeProfit":null,"marketType":0})",
         nullptr},
        {"whole units at 0.00000950, 100 x", "TINYUSDT", MarketType::crypto, "0.0000095", "0.00000948", true, nullptr,
         nullptr, "123456789", 100, nullptr, nullptr, "11.728394955", "0.58641974775", "12.31481470275",
         R"({"ticker":"TINYUSDT","orderType":0,"orderSide":1,"qty":"123456789","coinType":100,"walletType":0,)"
         R"("price":"0.0000095","marginRate":100,"stopLoss":null,"takeProfit":null,"marketType":2})",
         nullptr},
        {"the largest quantity of whole units at 0.00000948, 1 x, sold", "TINYUSDT", MarketType::crypto, "0.0000095",
         "0.00000948", false, nullptr, nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"limit buy at 0.00000001 + 0.00000002, 1 x", "TINYUSDT", MarketType::crypto, "0.0000095", "0.00000948", true,
         "0.00000001", "0.00000002", "1000000000", 1, nullptr, nullptr, "30", "0.015", "30.015",
         R"({"ticker":"TINYUSDT","orderType":1,"orderSide":1,"qty":"1000000000","coinType":100,"walletType":0,)"
         R"("price":"0.00000003","marginRate":1,"stopLoss":null,"takeProfit":null,"marketType":2})",
         nullptr},
        {"one step of 0.00000001 at 0.00012345, 100 x, below the least amount", "DUSTUSDT", MarketType::crypto,
         "0.00012345", "0.00012343", true, nullptr, nullptr, "0.00000001", 100, nullptr, nullptr, "0.000000000000012345",
         "0.000000000000000925875", "0.000000000000013270875",
         R"({"ticker":"DUSTUSDT","orderType":0,"orderSide":1,"qty":"0.00000001","coinType":100,"walletType":0,)"
         R"("price":"0.00012345","marginRate":100,"stopLoss":null,"takeProfit":null,"marketType":2})",
         nullptr},
        {"limit sell one tick above the bid in steps of 0.00000001 at 1 x, a fee of twenty places", "DUSTUSDT",
         MarketType::crypto, "0.00012347", "0.00012345", false, "0.00012346", nullptr, "12345.67890123", 1, nullptr,
         nullptr, "1.5241975171458558", "0.00114314813785939185", "1.52534066528371519185",
         R"({"ticker":"DUSTUSDT","orderType":1,"orderSide":0,"qty":"12345.67890123","coinType":100,"walletType":0,)"
         R"("price":"0.00012346","marginRate":1,"stopLoss":null,"takeProfit":null,"marketType":2})",
         nullptr},
        {"the largest quantity in steps of 0.00000001 at 0.00012345, 100 x", "DUSTUSDT", MarketType::crypto, "0.00012345",
         "0.00012343", true, nullptr, nullptr, nullptr, 100, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"the largest quantity in steps of 0.00000001 at 0.00012343, 1 x, sold", "DUSTUSDT", MarketType::crypto,
         "0.00012345", "0.00012343", false, nullptr, nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr},
    };
    // Rows on one ticker reuse a detail that still holds the previous row's state, so side,
    // leverage and quantity are entered in every row and not assumed to be at a default.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MarketDetailLogic &detail = detailLogic(c);
        // A fatal assertion: it ends the whole test and not just the row, because nothing after it
        // means anything on a detail that has not loaded.
        ASSERT_TRUE(detail.canOrder()()) << "the detail has loaded";
        ASSERT_TRUE(detail.marginRatios().contains(c.leverage));
        TradeFormState form(detail);
        // Fired once the form exists, so the form is already in place when the prices change.
        quote(c, detail);

        // Read afresh in each row for the row's market, from the same wallet as the detail; the
        // balance check that follows guards the largest-quantity rows, whose limits depend on it.
        const OrderTicketAccount account = OrderTicketAccount::read(*registered<PageService>(), *wallet, c.market);
        ASSERT_EQ(account.balance.amount(), detail.balance()) << "one wallet";
        OrderTicketForm ticket(InstrumentKey{c.market, latin(c.ticker)});
        ticket.applyDetail(tickerDetail(c), account);
        // Must follow applyDetail, which sets the quotes from the fetched detail; the other way
        // round the row's ask and bid would be replaced by the served ones.
        ticket.applyQuote(Decimal::parse(QByteArrayView(c.ask)), Decimal::parse(QByteArrayView(c.bid)));

        // The same entries in both.
        form.chooseSide(c.buy);
        // The side goes first because choosing it refills the ticket's price from the quote and
        // would overwrite a limit price typed earlier.
        ticket.selectSide(c.buy);
        form.chooseLeverage(c.leverage);
        // The ticket takes leverage as the text of its selector, for example "20 x", where the
        // detail form takes the number.
        ticket.chooseLeverage(QString::number(c.leverage) + QStringLiteral(" x"));
        if (c.limitPrice) {
            form.chooseOrderType(TradeFormState::limitOrder);
            ticket.selectOrderType(true);
            // The sum is exact: 0.1 + 0.2 gives 0.3, while the same sum in doubles prints as
            // 0.30000000000000004 and would show in the request body.
            const Price limit = c.limitPriceAdded ? priceOf(c.limitPrice) + priceOf(c.limitPriceAdded) : priceOf(c.limitPrice);
            form.submitLimitPrice(limit);
            // The ticket gets the text of that same sum, so its parsing is compared with a price
            // the detail form received as a value.
            ticket.setText(OrderTicketField::price, limit.toString());
        }
        if (c.quantity) {
            form.submitQuantity(Decimal::parse(QByteArrayView(c.quantity)));
            ticket.setText(OrderTicketField::quantity, latin(c.quantity));
        } else {
            // Both ask for the whole limit, which depends on price and leverage, so this has to
            // come after the side, order type and leverage are entered.
            form.moveSlider(100);
            ticket.tapPercent(100, account);
        }
        if (c.takeProfit) {
            // The switch is turned on in both before the prices go in, as stops count only while
            // it is on.
            form.setTakeProfitStopLossEnabled(true);
            form.submitTakeProfit(priceOf(c.takeProfit));
            form.submitStopLoss(priceOf(c.stopLoss));
            ticket.setStopsEnabled(true);
            ticket.setText(OrderTicketField::takeProfit, latin(c.takeProfit));
            // A stop of 0 means none, and the two forms express that differently: the detail form
            // takes a zero price, while the ticket refuses the text 0 and needs the field blank.
            // Both must send stopLoss as null.
            ticket.setText(OrderTicketField::stopLoss, QByteArrayView(c.stopLoss) == "0" ? QString() : latin(c.stopLoss));
        }

        // The same exact figures.
        const OrderAmountItem detailAmount = detail.orderAmountItem();
        const OrderAmountItem ticketAmount = ticket.orderAmount(account);
        EXPECT_EQ(detailAmount.quantityLimit.toString(), ticketAmount.quantityLimit.toString());
        // For the largest-quantity rows this compares what the slider and the 100 % button each
        // wrote, so a different cut to the quantity step shows here.
        EXPECT_EQ(detail.quantity()().toString(), ticket.typedQuantity().toString());
        EXPECT_EQ(form.price().toString(), ticket.unitPrice().toString());
        EXPECT_EQ(detailAmount.amount.toString(), ticketAmount.amount.toString());
        EXPECT_EQ(detail.orderCost().margin.toString(), ticket.orderCost(account).margin.toString());
        EXPECT_EQ(detail.orderCost().fee.toString(), ticket.orderCost(account).fee.toString());
        // The total of margin and fee has to equal the order amount exactly, so the cost shown in
        // parts cannot drift from the sum.
        EXPECT_EQ(detail.orderCost().total(), detailAmount.amount);
        // Agreement alone would miss an error both forms share, so rows with a fixed quantity are
        // also held to figures written in the table.
        if (c.cost) {
            EXPECT_EQ(detail.orderCost().margin.toString(), latin(c.margin));
            EXPECT_EQ(detail.orderCost().fee.toString(), latin(c.fee));
            EXPECT_EQ(detailAmount.amount.toString(), latin(c.cost));
        } else {
            EXPECT_EQ(detail.quantity()(), detailAmount.quantityLimit) << "the largest quantity";
            // Rules out a trivial match in which both forms arrive at a limit of zero.
            EXPECT_GT(detailAmount.quantityLimit, Decimal());
        }
        // Compares the verdicts without expecting a valid order, so a row may be refused as long
        // as both refuse it; the ticket's message is printed when they differ.
        EXPECT_EQ(form.canConfirm(), ticket.validate(account) == std::nullopt) << ticket.validate(account).value_or(QString()).toStdString();

        // The same request body.
        const QByteArray detailBody = Json::compact(JsonValue(
            DetailOrderFlow::orderRequest(form.confirm(), marketTypeEnum(c.market)).toJson()));
        const QByteArray ticketBody = Json::compact(JsonValue(ticket.buildRequest(account).toJson()));
        EXPECT_EQ(detailBody, ticketBody);
        if (c.body) {
            // Compared as bytes, so the order of the keys, the quotes around decimals and the
            // explicit nulls are part of the expectation.
            EXPECT_EQ(detailBody, QByteArray(c.body));
        }
        // Where the double held the price exactly the bytes are as before;
        // where it did not, the double sent another price than the quote's.
        const QString sentBefore = throughDouble(form.price());
        if (c.doubleSent) {
            EXPECT_EQ(sentBefore, latin(c.doubleSent));
            // Shows that the row really holds a price a double cannot carry; without this check
            // the row could lose its purpose unnoticed.
            EXPECT_NE(sentBefore, form.price().toString());
        } else {
            EXPECT_EQ(sentBefore, form.price().toString());
        }
    }
}

} // namespace
} // namespace tavrin
