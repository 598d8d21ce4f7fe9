/*
 * Tests the order book's state from subscription to finished row layout. Setting up, changing the
 * instrument and disposal go through a real registry, and a counter shows how often a sync was
 * asked for. Depth and quote events are handed in directly and are accepted when both market and
 * ticker fit the current instrument. The layout turns the accepted levels into ordered rows,
 * heights, volume ratios and a middle price, or into a notice when there is nothing to draw.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/order_book_state.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Events carry wire codes while instruments carry the MarketType enum; this code is the one
// accepted for MarketType::crypto.
constexpr qint64 kCrypto = 2;
constexpr qint64 kStock = 3;

// Passing nullopt makes a level without any volume, which is not the same input as a volume text
// that cannot be read.
MarketQuoteDepthItem level(const char *price, std::optional<QString> volume = QStringLiteral("1"))
{
    return {Decimal::parse(QByteArrayView(price)),
            volume ? std::optional<DepthVolume>(DepthVolume(*volume)) : std::nullopt};
}

MarketQuoteDepth depth(qint64 market, const char *ticker, QList<MarketQuoteDepthItem> asks,
                       QList<MarketQuoteDepthItem> bids)
{
    return {WireEnum<MarketTypeEnum>(market), QString::fromLatin1(ticker), std::move(asks), std::move(bids), std::nullopt};
}

class OrderBookStateTest : public ::testing::Test {
protected:
    QuoteFeedServices services()
    {
        // The book gets the registry's address and a lambda holding this, so it must end before
        // the fixture; the books here are locals of the tests. The last function accepts every
        // market.
        return {&registry, [this] { ++syncs; }, [](MarketType) { return true; }};
    }

    MarketSubscriptionRegistry registry;
    int syncs = 0;
};

TEST_F(OrderBookStateTest, CryptoSubscribesItsDepthChannelAndOtherMarketsNothing)
{
    OrderBookState book({MarketType::crypto, QStringLiteral("BTCUSDT")}, {}, services());
    book.setUp();
    EXPECT_TRUE(book.owner().startsWith(QStringLiteral("full-depth-")));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::cryptoDepth), QStringList{QStringLiteral("BTCUSDT")});
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty()) << "never the quote channel";
    EXPECT_EQ(syncs, 1);

    // Leaving crypto removes its depth channel and asks for a sync, although the stock instrument
    // registers nothing in its place.
    book.setInstrument({MarketType::stock, QStringLiteral("AAPL")});
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::cryptoDepth).isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stockDepth).isEmpty());
    EXPECT_EQ(syncs, 2);
    book.setInstrument({MarketType::stock, QStringLiteral("AAPL")});
    EXPECT_EQ(syncs, 2) << "the same pair changes nothing";

    book.setInstrument({MarketType::crypto, QStringLiteral("ETHUSDT")});
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::cryptoDepth), QStringList{QStringLiteral("ETHUSDT")});
}

TEST_F(OrderBookStateTest, DisposalUnregistersTheRememberedChannel)
{
    {
        // The inner scope ends the book while the registry can still be inspected. One sync comes
        // from setUp and one from disposal, hence 2.
        OrderBookState book({MarketType::crypto, QStringLiteral("BTCUSDT")}, {}, services());
        book.setUp();
    }
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::cryptoDepth).isEmpty());
    EXPECT_EQ(syncs, 2);
}

TEST_F(OrderBookStateTest, EventsCountOnlyForTheInstrumentAndItsMarketCode)
{
    // setUp is not called: events are judged by the instrument alone and need no subscription.
    OrderBookState book({MarketType::crypto, QStringLiteral("BTCUSDT")}, {}, services());
    // Right ticker with the wrong market, then the reverse; either mismatch is enough to refuse
    // the event.
    EXPECT_FALSE(book.handleDepth(depth(kStock, "BTCUSDT", {level("1")}, {})));
    EXPECT_FALSE(book.handleDepth(depth(kCrypto, "ETHUSDT", {level("1")}, {})));
    EXPECT_TRUE(book.handleDepth(depth(kCrypto, "BTCUSDT", {level("1")}, {})));
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(kStock);
    quote.ticker = QStringLiteral("BTCUSDT");
    quote.ask = Decimal::parse(QByteArrayView("2"));
    EXPECT_FALSE(book.handleQuote(quote));
    quote.marketType = WireEnum<MarketTypeEnum>(kCrypto);
    EXPECT_TRUE(book.handleQuote(quote));
}

TEST_F(OrderBookStateTest, LayoutOfTheShownLevels)
{
    OrderBookState book({MarketType::crypto, QStringLiteral("BTCUSDT")}, {}, services());
    // Asks run from 101 to 112 with volumes 10 to 120. Twelve are sent so that the limit of eight
    // shown levels takes effect.
    QList<MarketQuoteDepthItem> asks;
    for (int i = 1; i <= 12; ++i)
        asks.append(level(QByteArray::number(100 + i).constData(), QString::number(i * 10)));
    ASSERT_TRUE(book.handleDepth(depth(kCrypto, "BTCUSDT", asks,
                                       {level("100", QStringLiteral("1,200")), level("99", QStringLiteral("n/a")),
                                        level("98", std::nullopt)})));
    // Eight asks and three bids make 11 rows. After the 32 px that do not belong to rows, 275 px
    // remain, which is 25 px for each row.
    const OrderBookLayout layout = book.layout(32 + 11 * 25);
    ASSERT_EQ(layout.asks.size(), 8);
    EXPECT_EQ(layout.asks.first().price.toString(), QStringLiteral("108")) << "the eighth received on top";
    EXPECT_EQ(layout.asks.last().price.toString(), QStringLiteral("101")) << "the first received by the middle";
    ASSERT_EQ(layout.bids.size(), 3);
    EXPECT_DOUBLE_EQ(layout.rowHeight, 25);
    EXPECT_EQ(layout.bidRatios, (QList<double>{1.0, 0.0, 0.0})) << "1,200 is the largest; unreadable counts 0";
    // The top row is 108, the eighth ask, with volume 80. It is divided by the bids' 1,200, so
    // both sides share one scale.
    EXPECT_DOUBLE_EQ(layout.askRatios.first(), 80.0 / 1200);
    EXPECT_EQ(layout.middleText(), QStringLiteral("101.0000")) << "the first ask before any quote";

    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(kCrypto);
    quote.ticker = QStringLiteral("BTCUSDT");
    quote.ask = Decimal::parse(QByteArrayView("101.23456"));
    book.handleQuote(quote);
    // A quote's ask takes over from the first ask level, and middlePrice keeps it unrounded.
    EXPECT_EQ(book.layout(400).middlePrice, quote.ask);

    // Changing the instrument must clear both levels and quote, or the old prices would stand
    // under the new ticker.
    book.setInstrument({MarketType::crypto, QStringLiteral("ETHUSDT")});
    const OrderBookLayout emptied = book.layout(400);
    EXPECT_TRUE(emptied.asks.isEmpty());
    EXPECT_FALSE(emptied.middlePrice.has_value()) << "the quote went with the instrument";
    EXPECT_EQ(emptied.middleText(), QStringLiteral("\u2014"));
}

TEST_F(OrderBookStateTest, RowHeightsAndNotices)
{
    struct Case {
        const char *name;
        QString symbol;
        int asks;
        int bids;
        qreal height;
        qreal rowHeight;
        std::optional<QString> notice;
    };
    // Row height is (height - 32) / rows, held between 20 and 30. At 200 px, 168 / 16 = 10.5 is
    // raised to 20; at 900 px, 868 / 4 = 217 is cut to 30; with four bids, 88 / 4 = 22 is used as
    // it is.
    const Case cases[] = {
        {"nothing selected", QString(), 0, 0, 400, 0, QStringLiteral("请从市场列表选择证券")},
        {"waiting for depth", QStringLiteral("BTCUSDT"), 0, 0, 400, 0, QStringLiteral("等待深度数据")},
        {"short panel clamps to 20", QStringLiteral("BTCUSDT"), 8, 8, 200, 20, std::nullopt},
        {"tall panel clamps to 30", QStringLiteral("BTCUSDT"), 2, 2, 900, 30, std::nullopt},
        {"bids only", QStringLiteral("BTCUSDT"), 0, 4, 32 + 4 * 22, 22, std::nullopt},
    };
    for (const Case &c : cases) {
        OrderBookState book({MarketType::crypto, c.symbol}, {}, services());
        // Parentheses choose the constructor that takes a count and a value: that many equal
        // levels, or an empty list for 0.
        QList<MarketQuoteDepthItem> asks(c.asks, level("2", QStringLiteral("0"))), bids(c.bids, level("1"));
        // The notice rows receive no depth event at all, so their texts come from the state the
        // book starts in.
        if (c.asks + c.bids > 0)
            book.handleDepth(depth(kCrypto, c.symbol.toLatin1().constData(), asks, bids));
        const OrderBookLayout layout = book.layout(c.height);
        EXPECT_EQ(layout.notice, c.notice) << c.name;
        EXPECT_DOUBLE_EQ(layout.rowHeight, c.rowHeight) << c.name;
    }
}

TEST(OrderBookVolumeTest, ReadsGroupedNumbersAndTreatsTheRestAsZero)
{
    struct Case {
        QString text;
        double value;
    };
    // Group commas and outer blanks are ignored. "nan" has to become 0 explicitly, since Qt's
    // number parser accepts it as a value and a NaN would spoil the maximum and the ratios taken
    // from it.
    const Case cases[] = {{QStringLiteral("1,200"), 1200}, {QStringLiteral(" 3.5 "), 3.5}, {QStringLiteral("abc"), 0},
                          {QString(), 0},                  {QStringLiteral("nan"), 0},   {QStringLiteral("1,000,000.25"), 1000000.25}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(OrderBookState::volume(DepthVolume(c.text)), c.value) << c.text.toStdString();
}

} // namespace
} // namespace tavrin
