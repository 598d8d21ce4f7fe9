/*
 * Checks how a live quote is derived from a ticker list item: its fallbacks for name and price,
 * the precision used to format values, and the sign of its change.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_live_quote.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Stays optional so that the result can fill a DTO field or be compared with one directly.
std::optional<Decimal> dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

TEST(MarketLiveQuoteTest, TheNameFallsBackToSymbolThenTickerAndThePriceToTheBid)
{
    TickerListItemDTO item;
    item.ticker = QStringLiteral("EURUSD");
    item.bid = dec("1.08");
    MarketLiveQuote quote = MarketLiveQuote::fromDto(item);
    EXPECT_EQ(quote.name, QStringLiteral("EURUSD"));
    EXPECT_EQ(quote.price, dec("1.08"));
    // The item carries no precision, so the default of 2 applies.
    EXPECT_EQ(quote.pricePrecision, 2);
    item.symbol = QStringLiteral("EUR/USD");
    EXPECT_EQ(MarketLiveQuote::fromDto(item).name, QStringLiteral("EUR/USD"));
    item.name = QStringLiteral("Euro");
    // With both sides present the ask wins over the bid, so the price moves from 1.08 to 1.09.
    item.ask = dec("1.09");
    EXPECT_EQ(MarketLiveQuote::fromDto(item).name, QStringLiteral("Euro"));
    EXPECT_EQ(MarketLiveQuote::fromDto(item).price, dec("1.09"));
}

// Precision is held within 0 to 8: 12 becomes 8 and rounds 1.123456789 to 1.12345679, and -3
// becomes 0 and rounds 7.6 to 8. A missing value gives the dash alone, without the suffix.
TEST(MarketLiveQuoteTest, EveryColumnUsesTheOnePrecisionClampedToEight)
{
    struct Case {
        std::optional<qint64> precision;
        std::optional<Decimal> value;
        QString suffix;
        QString expected;
    };
    const QList<Case> cases{
        {std::nullopt, dec("1.5"), {}, QStringLiteral("1.50")},
        {12, dec("1.123456789"), {}, QStringLiteral("1.12345679")},
        {-3, dec("7.6"), {}, QStringLiteral("8")},
        {5, dec("0.25"), QStringLiteral("%"), QStringLiteral("0.25000%")},
        {5, std::nullopt, QStringLiteral("%"), QStringLiteral("—")},
    };
    for (const Case &c : cases) {
        TickerListItemDTO item;
        item.pricePrecision = c.precision;
        EXPECT_EQ(MarketLiveQuote::fromDto(item).format(c.value, c.suffix), c.expected) << c.expected.toStdString();
    }
}

TEST(MarketLiveQuoteTest, AChangeOfZeroOrNoneCountsAsRising)
{
    MarketLiveQuote quote;
    // A default quote has no change at all, and it counts as rising just as zero does.
    EXPECT_TRUE(quote.rising());
    quote.change = dec("0");
    EXPECT_TRUE(quote.rising());
    quote.change = dec("-0.01");
    EXPECT_FALSE(quote.rising());
}

} // namespace
} // namespace tavrin
