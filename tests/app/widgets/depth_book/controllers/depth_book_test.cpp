/*
 * Feeds depth frames to a DepthBook and checks the prices it derives and the market channel it
 * registers on. The helpers turn short price texts into levels and back, so the tables stay
 * readable and the comparisons exact. The fixture owns the registry that its books share, and the
 * second test reads that registry to follow a book through set-up, a change of instrument and
 * destruction.
 */
#include "app/widgets/depth_book/controllers/depth_book.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

constexpr qint64 kCryptoCode = 2;

// Prices start as text, not as double, so that a middle such as 0.000025 compares exactly.
Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// Keeps the order given, so callers list the best price first: asks rising, bids falling. The
// volume is 1 throughout because the tests look at prices alone.
QList<MarketQuoteDepthItem> levels(std::initializer_list<const char *> prices)
{
    QList<MarketQuoteDepthItem> list;
    for (const char *price : prices)
        list.append({dec(price), DepthVolume(QStringLiteral("1"))});
    return list;
}

QStringList pricesOf(const QList<MarketQuoteDepthItem> &list)
{
    QStringList texts;
    for (const MarketQuoteDepthItem &level : list)
        texts << level.price.toString();
    return texts;
}

class DepthBookTest : public ::testing::Test {
protected:
    // The services hold a pointer to the registry and a lambda that captures the fixture, so a
    // book must not outlive the fixture. The books here are locals of the test bodies and go
    // first.
    QuoteFeedServices services()
    {
        return {&registry, [this] { ++syncs; }, [](MarketType) { return true; }};
    }

    MarketSubscriptionRegistry registry;
    int syncs = 0;
};

// The middle between the best prices, or the one side's best when the
// other side is empty; the asks listed with the best next to the middle.
TEST_F(DepthBookTest, TheMiddleAndTheLevelsOfEitherSide)
{
    // An unset middle or first price means the book must report no value, which differs from a
    // price of zero.
    struct Case {
        const char *name;
        QList<MarketQuoteDepthItem> asks;
        QList<MarketQuoteDepthItem> bids;
        std::optional<const char *> middle;
        std::optional<const char *> first;
        std::vector<const char *> asksShown;
    };
    // In the first row the best ask is 101 and the best bid 99, so the middle is (101 + 99) / 2 =
    // 100. Two asks are requested, which drops 103 and lists 102 before 101.
    const Case cases[] = {
        {"both sides", levels({"101", "102", "103"}), levels({"99", "98"}), "100", "101", {"102", "101"}},
        {"exact halves", levels({"0.00003"}), levels({"0.00002"}), "0.000025", "0.00003", {"0.00003"}},
        {"no bids", levels({"101", "102"}), {}, "101", "101", {"102", "101"}},
        {"no asks", {}, levels({"99", "98"}), "99", "99", {}},
        {"no levels", {}, {}, std::nullopt, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DepthBook book({MarketType::crypto, QStringLiteral("BTCUSDT")}, u"book-", DepthBookRegistration::none, {},
                       services());
        ASSERT_TRUE(book.handleDepth({WireEnum<MarketTypeEnum>(kCryptoCode), QStringLiteral("BTCUSDT"), c.asks, c.bids, std::nullopt}));
        EXPECT_EQ(book.middle(), c.middle ? std::optional(dec(*c.middle)) : std::nullopt);
        // The first price is the best ask, or the best bid when there are no asks.
        EXPECT_EQ(book.firstPrice(), c.first ? std::optional(dec(*c.first)) : std::nullopt);
        QStringList asksShown;
        for (const char *price : c.asksShown)
            asksShown << QString::fromLatin1(price);
        EXPECT_EQ(pricesOf(book.asksTowardsMiddle(2)), asksShown);
        // mid(0, 1) of an empty list is an empty list, so the rows without bids need no special
        // case.
        EXPECT_EQ(pricesOf(book.firstBids(1)), pricesOf(c.bids.mid(0, 1)));
    }
}

// Each way of registering asks for the instrument where it says, moves with
// another instrument (which empties the book) and gives it up at the end.
TEST_F(DepthBookTest, RegistersWhereItsWaySaysAndMovesWithTheInstrument)
{
    // The market is what the book is built with, the channel is where the registry is searched.
    // They differ for the depth channel: a crypto book is looked up under cryptoDepth.
    struct Case {
        const char *name;
        DepthBookRegistration registration;
        MarketType market;
        MarketType channel;
        bool registers;
    };
    const Case cases[] = {
        {"market channel", DepthBookRegistration::marketChannel, MarketType::crypto, MarketType::crypto, true},
        {"market channel of a stock", DepthBookRegistration::marketChannel, MarketType::stock, MarketType::stock, true},
        {"crypto depth channel", DepthBookRegistration::cryptoDepthChannel, MarketType::crypto, MarketType::cryptoDepth,
         true},
        {"no depth channel for a stock", DepthBookRegistration::cryptoDepthChannel, MarketType::stock,
         MarketType::stockDepth, false},
        {"nowhere", DepthBookRegistration::none, MarketType::crypto, MarketType::crypto, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The inner block ends the book's life before the last check, as its destruction is what
        // gives the registration up.
        int changes = 0;
        {
            DepthBook book({c.market, QStringLiteral("BTCUSDT")}, u"book-", c.registration, [&] { ++changes; },
                           services());
            book.setUp();
            const QStringList first = c.registers ? QStringList{QStringLiteral("BTCUSDT")} : QStringList{};
            EXPECT_EQ(registry.getAllSubscriptions(c.channel), first);
            book.handleDepth({WireEnum<MarketTypeEnum>(kCryptoCode), QStringLiteral("BTCUSDT"), levels({"1"}), levels({"0.5"}), std::nullopt});
            // Setting the same instrument returns false and leaves the change callback uncalled; a
            // different one returns true and calls it once.
            EXPECT_FALSE(book.setInstrument({c.market, QStringLiteral("BTCUSDT")})) << "the same instrument";
            EXPECT_EQ(changes, 0);
            EXPECT_TRUE(book.setInstrument({c.market, QStringLiteral("ETHUSDT")}));
            EXPECT_EQ(changes, 1);
            EXPECT_FALSE(book.depth().has_value()) << "another instrument empties the book";
            const QStringList moved = c.registers ? QStringList{QStringLiteral("ETHUSDT")} : QStringList{};
            // The list must hold the new symbol alone, so this also proves that the old one was
            // released.
            EXPECT_EQ(registry.getAllSubscriptions(c.channel), moved);
        }
        EXPECT_TRUE(registry.getAllSubscriptions(c.channel).isEmpty()) << "given up with the book";
    }
}

} // namespace
} // namespace tavrin
