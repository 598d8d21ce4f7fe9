/*
 * Checks how the broker's market and ticker lists are read, by running the real client against the
 * local back end. A test lets a call through to the demo endpoint or scripts its answer, awaits
 * the result with runTask or failureText, and then looks at the recorded calls for their bodies
 * and number. A script stays in force until it is replaced, so loops over cases set it anew for
 * each case.
 */
#include "app/quant/adapters/broker/broker_backend_fixture.h"
#include "app/quant/adapters/broker/broker_failure_text.h"

#include "app/dataSdk/enums/market_type_enum.h"
#include "app/quant/adapters/broker/quant_broker_market_data.h"
#include "app/utils/json/json_writer.h"

namespace tavrin {
namespace {

using test::failureText;
using test::runTask;

const QString kMakerInfo = QStringLiteral("public/get-maker-info");
const QString kTickerList = QStringLiteral("market/ticker-list");

QString compact(const JsonValue &value)
{
    return QString::fromUtf8(Json::compact(value));
}

// Without a market or a name the key is left out altogether, not written as null, so a test can
// show what an unstated field means.
JsonObject item(std::optional<qint64> market, const QString &ticker, std::optional<QString> name = std::nullopt)
{
    JsonObject object;
    if (market)
        object.append(QStringLiteral("market"), *market);
    object.append(QStringLiteral("ticker"), ticker);
    if (name)
        object.append(QStringLiteral("name"), *name);
    return object;
}

// The total is independent of the number of items, so a page can claim more products than have
// been listed so far.
JsonObject page(qint64 total, JsonArray items)
{
    return JsonObject{{QStringLiteral("total"), total}, {QStringLiteral("items"), std::move(items)}};
}

QStringList labelsOf(const QList<QuantBrokerTicker> &tickers)
{
    QStringList labels;
    for (const QuantBrokerTicker &ticker : tickers)
        labels << ticker.label();
    return labels;
}

class QuantBrokerCatalogueTest : public test::BrokerBackendFixture {
protected:
    // Answers the ticker list with the pages in turn (the last one again
    // after the end).
    void serveTickerPages(QList<JsonObject> pages)
    {
        // The counter lives in the stored closure, hence the mutable. With two pages, three calls
        // read index 0, 1 and 1. The list must hold at least one page, as an empty one would give
        // index -1.
        script(kTickerList, [pages, served = 0](const test::BrokerCall &, const Forward &) mutable {
            const JsonObject answer = pages.at(std::min<qsizetype>(served++, pages.size() - 1));
            return success(answer);
        });
    }

    const QuantBrokerMarket crypto{2, QStringLiteral("crypto"), QStringLiteral("电子货币")};
};

TEST_F(QuantBrokerCatalogueTest, MarketsOfTheDemoBrokerKeepItsOrderAndAskSilently)
{
    const QList<QuantBrokerMarket> markets = runTask(QuantBrokerMarketData(api).markets());

    ASSERT_EQ(markets.size(), 7);
    for (const QuantBrokerMarket &market : markets) {
        // Code and label are compared with the enum's own texts, so this loop needs no second list
        // of the seven markets.
        const auto type = getByValue<MarketTypeEnum>(market.marketType);
        ASSERT_TRUE(type.has_value()) << market.code.toStdString();
        EXPECT_EQ(market.code, name(*type).toString());
        EXPECT_EQ(market.label, label(*type).toString());
    }
    const QList<test::BrokerCall> asked = callsOf(kMakerInfo);
    ASSERT_EQ(asked.size(), 1);
    // The request is sent without a body, which the fixture records as null.
    EXPECT_TRUE(asked.first().body.isNull());
    // The fixture reads this while it serves the call, so the notices must be suppressed for as
    // long as the request is under way, not just when it is built.
    EXPECT_TRUE(asked.first().silenced);
}

TEST_F(QuantBrokerCatalogueTest, MarketNamesAreLowerCasedKnownAndTakenOncePerType)
{
    struct Case {
        const char *what;
        std::optional<JsonArray> listed;
        QList<QuantBrokerMarket> expected;
    };
    const QuantBrokerMarket forex{0, QStringLiteral("forex"), QStringLiteral("外汇")};
    // "Crypto" and "crypto" both mean type 2 and give one entry, "bonds" matches no type, and
    // "FOREX" gives type 0. The order is the broker's: crypto with 2 stays ahead of forex with 0.
    const QList<Case> cases{
        {"first spelling wins, unknown dropped",
         JsonArray{QStringLiteral("Crypto"), QStringLiteral("crypto"), QStringLiteral("bonds"), QStringLiteral("FOREX")},
         {crypto, forex}},
        {"absent list", std::nullopt, {}},
        {"empty list", JsonArray{}, {}},
    };
    for (const Case &c : cases) {
        JsonObject info{{QStringLiteral("makerInfo"), JsonObject{}}};
        // Leaving the key out differs from sending an empty array; both must give no markets
        // instead of a failure.
        if (c.listed)
            info.append(QStringLiteral("market"), *c.listed);
        script(kMakerInfo, [info](const test::BrokerCall &, const Forward &) { return success(info); });
        EXPECT_EQ(runTask(QuantBrokerMarketData(api).markets()), c.expected) << c.what;
    }
}

TEST_F(QuantBrokerCatalogueTest, AnUnsuccessfulEnvelopeFailsWithTheServersMessage)
{
    struct Case {
        const char *what;
        JsonObject envelope; // without data
        QString expected;    // the failure's text, or a part of it for the HTTP layer's own failure
    };
    const QString busy = QStringLiteral("行情维护中");
    const QList<Case> cases{
        // A business code fails in the HTTP layer, which passes its failure on.
        {"business code", JsonObject{{QStringLiteral("code"), 1001}, {QStringLiteral("msg"), busy}}, busy},
        // An answer without a code passes the HTTP layer and reads as code 100000.
        {"no code", JsonObject{{QStringLiteral("msg"), busy}}, QStringLiteral("Bad state: ") + busy},
        {"no code, no message", JsonObject{}, QStringLiteral("Bad state: 经纪商行情请求失败")},
    };
    // Valid data goes with each envelope, so nothing but the missing or non-zero code can make the
    // call fail.
    const auto answering = [](JsonObject envelope, JsonObject data) -> Script {
        envelope.append(QStringLiteral("data"), std::move(data));
        return [envelope](const test::BrokerCall &, const Forward &) { return BackendResponse::json(envelope); };
    };
    for (const Case &c : cases) {
        script(kMakerInfo, answering(c.envelope, JsonObject{}));
        script(kTickerList, answering(c.envelope, page(0, JsonArray{})));
        for (const QString &failure : {failureText(QuantBrokerMarketData(api).markets()),
                                       failureText(QuantBrokerMarketData(api).tickers(crypto))}) {
            // A part of the text is enough here, because the HTTP layer words its own failure
            // around the server's message.
            EXPECT_TRUE(failure.contains(c.expected)) << c.what << ": " << failure.toStdString();
            EXPECT_NE(failure, QStringLiteral("ok")) << c.what;
        }
    }
}

TEST_F(QuantBrokerCatalogueTest, TickersOfTheDemoBrokerAreThoseOfTheMarket)
{
    const QList<QuantBrokerTicker> tickers = runTask(QuantBrokerMarketData(api).tickers(crypto));

    EXPECT_EQ(labelsOf(tickers), (QStringList{QStringLiteral("BTCUSDT · BTC/USDT"), QStringLiteral("ETHUSDT · ETH/USDT")}));
    const QList<test::BrokerCall> asked = callsOf(kTickerList);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(compact(asked.first().body), QStringLiteral(R"({"page":1,"pageSize":200,"query":{"marketType":2}})"));
    EXPECT_TRUE(asked.first().silenced);
}

TEST_F(QuantBrokerCatalogueTest, PagesMergeCodesInFirstListedOrderUntilTheTotalIsReached)
{
    // The total of 6 is met by the 4 + 2 items listed, although just three codes are kept. S
    // belongs to market 3 and is dropped, as is the empty ticker, while B without a market counts
    // as one of the market asked for. The second A replaces the name but keeps the first place.
    serveTickerPages({
        page(6, JsonArray{item(2, QStringLiteral("A"), QStringLiteral("Alpha")), item(3, QStringLiteral("S")),
                          item(2, QString()), item(std::nullopt, QStringLiteral("B"))}),
        page(6, JsonArray{item(2, QStringLiteral("C"), QStringLiteral("C")),
                          item(2, QStringLiteral("A"), QStringLiteral("Alpha 2"))}),
    });

    const QList<QuantBrokerTicker> tickers = runTask(QuantBrokerMarketData(api).tickers(crypto));

    // A code stands alone as the label when it has no name, like B, or a name equal to it, like C.
    EXPECT_EQ(labelsOf(tickers), (QStringList{QStringLiteral("A · Alpha 2"), QStringLiteral("B"), QStringLiteral("C")}));
    const QList<test::BrokerCall> asked = callsOf(kTickerList);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(compact(asked.at(1).body), QStringLiteral(R"({"page":2,"pageSize":200,"query":{"marketType":2}})"));
}

TEST_F(QuantBrokerCatalogueTest, PagingEndsOnTheTotalOnAStallOrAfterAThousandPages)
{
    struct Case {
        const char *what;
        std::function<JsonObject(qint64 pageNumber)> answer;
        QString expected;
        qsizetype requests;
    };
    // A total of 0 is met by the first page. In the second case 2 of 10 items are listed but none
    // gives a new code, so paging fails at once and no partial list is returned. In the third each
    // page adds one code towards 1000000, and the limit of 1000 requests ends it.
    const QList<Case> cases{
        {"nothing listed", [](qint64) { return page(0, JsonArray{}); }, QStringLiteral("ok"), 1},
        {"a page of other markets only before the total",
         [](qint64) { return page(10, JsonArray{item(3, QStringLiteral("S1")), item(4, QStringLiteral("E1"))}); },
         QStringLiteral("Bad state: 经纪商产品列表分页未完成，请重试"), 1},
        {"a new code on every page, never the total",
         [](qint64 number) { return page(1000000, JsonArray{item(2, QStringLiteral("T%1").arg(number))}); },
         QStringLiteral("Bad state: 经纪商产品列表过大，请重试"), 1000},
    };
    for (const Case &c : cases) {
        // Calls pile up over the cases, so the record is emptied before the requests of this one
        // are counted.
        calls.clear();
        script(kTickerList, [answer = c.answer](const test::BrokerCall &call, const Forward &) {
            // The page number is taken from the request itself, which lets the third case invent a
            // different code for each page.
            return success(answer(call.body.toObject().value(u"page").asNumber().toInt64().value_or(0)));
        });
        EXPECT_EQ(failureText(QuantBrokerMarketData(api).tickers(crypto)), c.expected) << c.what;
        EXPECT_EQ(callsOf(kTickerList).size(), c.requests) << c.what;
    }
}

TEST_F(QuantBrokerCatalogueTest, WithoutAClientTheRegisteredOneIsUsedAtTheTimeOfTheCall)
{
    // The object is made before the container changes and is used for both calls, so a client
    // looked up at construction would not pass both checks.
    const QuantBrokerMarketData data;
    DependencyContainer::instance().remove<ApiProvider>();
    EXPECT_TRUE(failureText(data.markets()).startsWith(QStringLiteral("Bad state: "))) << "no client registered";

    DependencyContainer::instance().put<ApiProvider>(api);
    EXPECT_EQ(runTask(data.markets()).size(), 7);
    // The call that failed for want of a client never reached the server, so one request is on
    // record.
    EXPECT_EQ(callsOf(kMakerInfo).size(), 1);
}

} // namespace
} // namespace tavrin
