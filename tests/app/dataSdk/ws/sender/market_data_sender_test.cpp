#include "app/dataSdk/ws/sender/market_data_sender.h"

#include "app/dataSdk/ws/ws_service_fixture.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using Kind = MarketDataMessageTypeEnum;

QStringList list(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

struct Sent {
    QStringList tickers;
    Kind kind;
    qint64 atMs;

    friend bool operator==(const Sent &, const Sent &) = default;
    friend void PrintTo(const Sent &sent, std::ostream *out)
    {
        *out << name(sent.kind).toString().toStdString() << " [" << sent.tickers.join(u',').toStdString()
             << "] at +" << sent.atMs;
    }
};

// Drives the process sender on the virtual clock with a recording socket
// that accepts or refuses each frame, over the process registry.
class MarketDataSenderTest : public ::testing::Test {
protected:
    static constexpr const char *ownerA = "sender-test-a";
    static constexpr const char *ownerB = "sender-test-b";

    void SetUp() override { start(); }
    void TearDown() override { finish(); }

    void start()
    {
        sender().dispose();
        previous_ = sender().setSendFunction([this](const QStringList &tickers, Kind kind) {
            if (!accept_)
                return false;
            sent_.push_back(Sent{tickers, kind, clock_.nowMs() - VirtualClock::defaultStartMs});
            return true;
        });
    }

    void finish()
    {
        sender().dispose();
        sender().setSendFunction(std::move(previous_));
        for (const MarketType channel : enumMembers<MarketType>()) {
            registry().unregister(QString::fromUtf8(ownerA), channel);
            registry().unregister(QString::fromUtf8(ownerB), channel);
        }
    }

    static MarketDataSender &sender() { return MarketDataSender::instance(); }
    static MarketSubscriptionRegistry &registry() { return MarketSubscriptionRegistry::instance(); }

    static void subscribe(const char *owner, MarketType market, const QStringList &tickers)
    {
        registry().registerTickers(QString::fromUtf8(owner), market, tickers);
    }

    // Flushes once and forgets what the socket saw, so a test starts from
    // lists the socket has accepted.
    void settle()
    {
        sender().syncSubscriptions();
        clock_.advanceBy(25ms);
        sent_.clear();
    }

    std::vector<Sent> takeSent() { return std::exchange(sent_, {}); }

    VirtualClock clock_;
    Clock::Override override_{clock_};
    bool accept_ = true;
    std::vector<Sent> sent_;
    MarketDataSender::SendFunction previous_;
};

TEST_F(MarketDataSenderTest, BurstFlushesOnce25msAfterItsFirstRequestReadingTheRegistryThen)
{
    subscribe(ownerA, MarketType::stock, list({"MSFT"}));
    for (int i = 0; i < 10; ++i) {
        sender().syncSubscriptions();
        clock_.advanceBy(2ms);
    }
    subscribe(ownerB, MarketType::forexDepth, list({"EURUSD"})); // at +20, before the flush
    clock_.advanceBy(4ms);
    EXPECT_TRUE(sent_.empty()) << "flushed before 25 ms";
    clock_.advanceBy(1ms);
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{list({"MSFT"}), Kind::subQuoteData, 25},
                                             {list({"EURUSD"}), Kind::subDepthData, 25}}));

    // A request after the flush opens a new window.
    clock_.advanceBy(5ms);
    subscribe(ownerA, MarketType::stock, list({"AAPL", "MSFT"}));
    sender().syncSubscriptions();
    clock_.advanceBy(24ms);
    EXPECT_TRUE(sent_.empty());
    clock_.advanceBy(1ms);
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{list({"AAPL", "MSFT"}), Kind::subQuoteData, 55}}));
    clock_.advanceBy(100ms);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(MarketDataSenderTest, FirstFlushSendsBothKindsEvenWhenEmpty)
{
    sender().syncSubscriptions();
    clock_.advanceBy(25ms);
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{{}, Kind::subQuoteData, 25}, {{}, Kind::subDepthData, 25}}));
}

// After a settled flush: a registry change and the frames it must cause.
TEST_F(MarketDataSenderTest, SendsOnlyTheKindsWhoseSortedUnionChanged)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        std::vector<std::pair<QStringList, Kind>> expected;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [] {}, {}},
        {"depth only",
         [] { subscribe(ownerB, MarketType::cryptoDepth, list({"BTCUSDT", "ETHUSDT"})); },
         {{list({"BTCUSDT", "ETHUSDT", "TSLA"}), Kind::subDepthData}}},
        {"quote only, a second channel of the kind",
         [] { subscribe(ownerB, MarketType::cryptoKline, list({"BTCUSDT"})); },
         {{list({"AAPL", "BTCUSDT", "TSLA"}), Kind::subQuoteData}}},
        {"a ticker another owner and another channel already hold",
         [] {
             subscribe(ownerB, MarketType::stock, list({"TSLA"}));
             subscribe(ownerB, MarketType::etf, list({"AAPL"}));
         },
         {}},
        {"registration order alone",
         [] { subscribe(ownerA, MarketType::stock, list({"TSLA", "AAPL"})); },
         {}},
        {"both, one removed",
         [] {
             registry().unregister(QString::fromUtf8(ownerA), MarketType::stock);
             registry().unregister(QString::fromUtf8(ownerA), MarketType::stockDepth);
         },
         {{{}, Kind::subQuoteData}, {{}, Kind::subDepthData}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        subscribe(ownerA, MarketType::stock, list({"AAPL", "TSLA"}));
        subscribe(ownerA, MarketType::stockDepth, list({"TSLA"}));
        settle();

        c.change();
        sender().syncSubscriptions();
        clock_.advanceBy(25ms);
        std::vector<std::pair<QStringList, Kind>> got;
        for (const Sent &sent : takeSent())
            got.emplace_back(sent.tickers, sent.kind);
        EXPECT_EQ(got, c.expected);
        finish();
        start();
    }
}

TEST_F(MarketDataSenderTest, RefusedListIsTriedAgainAtTheNextFlush)
{
    subscribe(ownerA, MarketType::spot, list({"XAUUSD"}));
    accept_ = false;
    sender().syncSubscriptions();
    clock_.advanceBy(25ms);
    EXPECT_TRUE(sent_.empty());

    accept_ = true;
    sender().syncSubscriptions();
    clock_.advanceBy(25ms);
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{list({"XAUUSD"}), Kind::subQuoteData, 50},
                                             {{}, Kind::subDepthData, 50}}));

    sender().syncSubscriptions();
    clock_.advanceBy(25ms);
    EXPECT_TRUE(sent_.empty()) << "an accepted list was sent again";
}

TEST_F(MarketDataSenderTest, OnlyTheRefusedKindIsTriedAgain)
{
    subscribe(ownerA, MarketType::indices, list({"SPX"}));
    subscribe(ownerA, MarketType::indicesDepth, list({"SPX"}));
    sender().setSendFunction([this](const QStringList &tickers, Kind kind) {
        sent_.push_back(Sent{tickers, kind, 0});
        return kind == Kind::subDepthData || accept_;
    });
    accept_ = false;
    settle();
    accept_ = true;
    sender().syncSubscriptions();
    clock_.advanceBy(25ms);
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{list({"SPX"}), Kind::subQuoteData, 0}}));
}

TEST_F(MarketDataSenderTest, ResendSubCancelsThePendingFlushAndSendsBothListsAtOnce)
{
    subscribe(ownerA, MarketType::fund, list({"VFIAX"}));
    settle();

    sender().syncSubscriptions();
    clock_.advanceBy(10ms);
    sender().resendSub();
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{list({"VFIAX"}), Kind::subQuoteData, 35},
                                             {{}, Kind::subDepthData, 35}}));
    clock_.advanceBy(100ms);
    EXPECT_TRUE(sent_.empty()) << "the cancelled timer flushed";
    EXPECT_EQ(clock_.pendingTimers(), 0u);

    // A new request after the resend opens a window of its own again.
    sender().syncSubscriptions();
    EXPECT_EQ(clock_.pendingTimers(), 1u);
}

TEST_F(MarketDataSenderTest, DisposeCancelsAndForgetsWithoutAServiceNothingIsRemembered)
{
    subscribe(ownerA, MarketType::stock, list({"NVDA"}));
    settle();
    sender().syncSubscriptions();
    sender().dispose();
    clock_.advanceBy(100ms);
    EXPECT_TRUE(sent_.empty()) << "a disposed flush ran";

    // The process's own send: no WebSocket service is registered here.
    MarketDataSender::SendFunction recorder = sender().setSendFunction(previous_);
    sender().syncSubscriptions();
    clock_.advanceBy(25ms);
    sender().setSendFunction(std::move(recorder));

    sender().syncSubscriptions();
    clock_.advanceBy(25ms);
    EXPECT_EQ(takeSent(), (std::vector<Sent>{{list({"NVDA"}), Kind::subQuoteData, 175},
                                             {{}, Kind::subDepthData, 175}}));
}

// The real path: the registered connection's send puts the frames on a
// loopback WebSocket peer.
class MarketDataSenderFramesTest : public test::WsServiceFixture {
protected:
    void SetUp() override
    {
        test::WsServiceFixture::SetUp();
        MarketDataSender::instance().setSendFunction(previousSend);
    }

    void TearDown() override
    {
        for (const MarketType channel : enumMembers<MarketType>())
            MarketSubscriptionRegistry::instance().unregister(owner, channel);
        test::WsServiceFixture::TearDown();
    }

    QString frame(int msgType, const char *tickers) const
    {
        const QString now = QString::number(clock.nowMs());
        return QStringLiteral(R"({"action":3,"fromUserId":"u-1","targetUserId":null,"timestamp":"%1","msgType":%2,)"
                              R"("msgId":"%1","content":{"tickerList":[%3]}})")
            .arg(now)
            .arg(msgType)
            .arg(QString::fromUtf8(tickers));
    }

    bool receivedCount(qsizetype count) { return waitFor([&] { return peer.received().size() == count; }); }

    const QString owner = QStringLiteral("sender-frames-test");
};

TEST_F(MarketDataSenderFramesTest, EveryConnectionGetsBothListsAndChangesFollowOnlyWhileConnected)
{
    MarketSubscriptionRegistry &registry = MarketSubscriptionRegistry::instance();
    registry.registerTickers(owner, MarketType::stock, list({"TSLA", "AAPL"}));
    registry.registerTickers(owner, MarketType::stockDepth, list({"TSLA"}));
    start();
    ASSERT_TRUE(receivedCount(2));
    EXPECT_EQ(receivedTexts(), (std::vector<QString>{frame(1, R"("AAPL","TSLA")"), frame(3, R"("TSLA")")}));
    for (const auto &received : peer.received())
        EXPECT_TRUE(received.binary);

    registry.unregister(owner, MarketType::stockDepth);
    MarketDataSender::instance().syncSubscriptions();
    clock.advanceBy(25ms);
    ASSERT_TRUE(receivedCount(3));
    EXPECT_EQ(receivedTexts().back(), frame(3, ""));

    // Refused while the link is down; the next connection sends both anew.
    service->closeChannelForTesting();
    registry.registerTickers(owner, MarketType::crypto, list({"BTCUSDT"}));
    MarketDataSender::instance().syncSubscriptions();
    clock.advanceBy(25ms);
    // The close reaches the peer after anything written before it.
    ASSERT_TRUE(waitFor([&] { return !peer.hasClient(); }));
    EXPECT_EQ(peer.received().size(), 3);
    clock.advanceBy(10s);
    ASSERT_TRUE(connectedAfterAdmissions(2));
    ASSERT_TRUE(receivedCount(5));
    const std::vector<QString> texts = receivedTexts();
    EXPECT_EQ(texts[3], frame(1, R"("AAPL","BTCUSDT","TSLA")"));
    EXPECT_EQ(texts[4], frame(3, ""));
}

TEST(SubMarketData, WritesTheTickerListObject)
{
    EXPECT_EQ(Json::compact(SubMarketData{list({"AAPL", "美股"})}.toJson()),
              QByteArray(R"({"tickerList":["AAPL","美股"]})"));
    EXPECT_EQ(Json::compact(SubMarketData{}.toJson()), QByteArray(R"({"tickerList":[]})"));
}

} // namespace
} // namespace tavrin
