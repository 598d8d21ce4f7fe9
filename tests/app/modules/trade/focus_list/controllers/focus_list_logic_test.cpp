/*
 * Runs FocusListLogic against the fixture's local back end and checks the path from the market
 * menu to requests, filtered lists, counts and registry subscriptions. The reply is built from the
 * marketType in each request, so a list shows by its tickers which market's answer filled it. The
 * menu and the reply have to be in place before the logic is created, since its first load follows
 * at once. The second test changes the menu and removes the logic while loads are pending.
 */
#include "app/modules/trade/focus_list/controllers/focus_list_logic.h"
#include "app/modules/trade/controllers/trade_logic_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin::test {
namespace {

const QString favouritePath = QStringLiteral("/app-api/v1/market/favorite-list");

// Gives -1 for a value that is no integer or does not fit 64 bits, so a request without a
// marketType shows up in marketsAsked() as -1 instead of vanishing.
qint64 intOf(const JsonValue &value) { return value.isInteger() ? value.asNumber().toInt64().value_or(-1) : -1; }

class FocusListLogicTest : public TradeLogicFixture {
protected:
    std::shared_ptr<FocusListLogic> start()
    {
        // Nothing here calls load(): the first requests come from creating the logic and putting
        // it in the container.
        auto logic = std::make_shared<FocusListLogic>(
            FocusListLogic::Options{.registry = &registry, .sync = [this] { ++syncs; }});
        logic = DependencyContainer::instance().put(logic);
        settle(*logic);
        return logic;
    }
    void settle(FocusListLogic &logic)
    {
        // The virtual clock does not move by itself, so its due work is run on every poll. The
        // final drain() then delivers the events that the finished loads have fired.
        ASSERT_TRUE(waitUntil([&] {
            clock.runPending();
            for (MarketType market : {MarketType::stock, MarketType::forex, MarketType::crypto, MarketType::spot,
                                      MarketType::indices})
                if (logic.loadingOf(market)())
                    return false;
            return true;
        }));
        drain();
    }
    QList<qint64> marketsAsked() const
    {
        QList<qint64> markets;
        for (const JsonObject &body : bodiesOf(favouritePath))
            markets << intOf(body.value(u"marketType"));
        return markets;
    }
};

// Every market answers its own two entries, another market's entry and a
// blank ticker; forex logos hold two addresses.
QByteArray favourites(qint64 market, const QByteArray &prefix = "T")
{
    // For market 3 this gives T3a, OTHER under market 4, a blank ticker and T3b, of which only T3a
    // and T3b may survive. The modulo keeps the foreign code within 0 to 6 and different from the
    // market's own: 6 becomes 0.
    const QByteArray code = QByteArray::number(market);
    return TradeLogicFixture::envelope(
        "[{\"market\":" + code + ",\"ticker\":\"" + prefix + code + "a\",\"logo\":\"https://a.test/1.png,https://a.test/2.png\",\"ask\":\"1.5\"},"
        "{\"market\":" + QByteArray::number((market + 1) % 7) + ",\"ticker\":\"OTHER\"},"
        "{\"market\":" + code + ",\"ticker\":\"   \"},"
        "{\"market\":" + code + ",\"ticker\":\"" + prefix + code + "b\"}]");
}

TEST_F(FocusListLogicTest, EachMarketKeepsItsOwnEntriesInAnswerOrderAndSubscribesThem)
{
    answerBy(favouritePath, [](const JsonObject &body) { return favourites(intOf(body.value(u"marketType"))); });
    setMenu({QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("spot")});
    auto logic = start();
    // Crypto and indices are not offered: never asked. The markets load side
    // by side, so the requests may reach the server in any order.
    QList<qint64> asked = marketsAsked();
    std::sort(asked.begin(), asked.end());
    // The codes of forex, spot and stock.
    EXPECT_EQ(asked, (QList<qint64>{0, 1, 3}));
    ASSERT_EQ(logic->forexFavorites()()->size(), 2);
    EXPECT_EQ(logic->forexFavorites()()->at(0).icon, QStringLiteral("https://a.test/1.png"));
    EXPECT_TRUE(logic->forexFavorites()()->at(1).icon.isEmpty());
    EXPECT_EQ(logic->stockFavorites()()->at(0).ticker, QStringLiteral("T3a"));
    EXPECT_EQ(logic->stockFavorites()()->at(0).price, Decimal::parse(QByteArrayView("1.5")));
    EXPECT_EQ(logic->spotFavorites()()->at(1).ticker, QStringLiteral("T1b"));
    EXPECT_TRUE(logic->cryptoFavorites()()->isEmpty());
    EXPECT_EQ(logic->favouriteCounts()().at(MarketType::forex), 2);
    EXPECT_FALSE(logic->allows(MarketType::crypto));
    // Visible: the favourites become this owner's subscriptions.
    logic->handleVisibilityChanged(true);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::stock), (QStringList{QStringLiteral("T3a"), QStringLiteral("T3b")}));
    logic->sub(MarketType::stockTrade);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::stockTrade).size(), 2);
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
    // Two loads in a row: the second finds the flags set.
    const qsizetype sent = bodiesOf(favouritePath).size();
    // A QCoro task starts running when it is called, so the first load has already set its flags
    // when the second begins. That gives three requests, one for each offered market, and not six.
    QCoro::Task<void> first = logic->load();
    QCoro::Task<void> second = logic->load();
    runTask(std::move(second));
    runTask(std::move(first));
    EXPECT_EQ(bodiesOf(favouritePath).size(), sent + 3);
}

TEST_F(FocusListLogicTest, AMenuChangeOrACloseDropsTheAnswersInFlight)
{
    int round = 0;
    answerBy(favouritePath, [&round](const JsonObject &body) {
        return favourites(intOf(body.value(u"marketType")), round == 0 ? "OLD" : "NEW");
    });
    setMenu({QStringLiteral("forex"), QStringLiteral("crypto")});
    // start() would wait for the first load to finish; here it must still be pending when the menu
    // changes.
    auto logic = std::make_shared<FocusListLogic>(FocusListLogic::Options{.registry = &registry, .sync = [] {}});
    logic = DependencyContainer::instance().put(logic);
    // The first answers are still in flight when the menu changes.
    ++round;
    setMenu({QStringLiteral("forex")});
    settle(*logic);
    EXPECT_EQ(logic->forexFavorites()()->at(0).ticker, QStringLiteral("NEW0a"));
    EXPECT_TRUE(logic->cryptoFavorites()()->isEmpty());
    // Closing with a load in flight: nothing changes afterwards.
    QCoro::Task<void> late = logic->load();
    const auto counts = logic->favouriteCounts()();
    // The local pointer keeps the logic alive after its removal, so the pending load can run to
    // its end and the counts can still be compared.
    DependencyContainer::instance().remove<FocusListLogic>({}, true);
    runTask(std::move(late));
    EXPECT_EQ(logic->favouriteCounts()(), counts);
}

} // namespace
} // namespace tavrin::test
