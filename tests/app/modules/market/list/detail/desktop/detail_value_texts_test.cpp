/*
 * Pins down the texts the desktop detail page shows for feed values, from raw string to display.
 * The volume functions take malformed input without failing, the price functions group thousands,
 * the signed formatter adds a plus, and the ticker normaliser brings different spellings of one
 * instrument to the same key. They are called as free functions on tables of cases, with nothing
 * carried from one call to the next.
 */
#include "app/modules/market/list/detail/desktop/detail_value_texts.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Keeps an absent volume apart from an empty one: null becomes nullopt, "" becomes a DepthVolume
// built from an empty string. Both must display as dashes.
std::optional<DepthVolume> text(const char *value)
{
    return value ? std::optional<DepthVolume>(DepthVolume(QString::fromUtf8(value))) : std::nullopt;
}

TEST(DetailValueTexts, VolumeTexts)
{
    // The same raw text is read by two rules. The statistic shows a positive finite number
    // unrounded and dashes for the rest, so 0 and -3 both give "--". A depth level gives finite
    // numbers two decimals and a K, M or B unit, but passes other text through trimmed: " 12x "
    // shows as 12x with a bar of 0.
    struct Case {
        const char *volume;
        const char *statistic;   // the statistics' volume
        const char *depthShown;  // a depth level's volume
        double depthBar;
    };
    const Case cases[] = {
        {nullptr, "--", "--", 0},
        {"", "--", "--", 0},
        {"   ", "--", "--", 0},
        {"--", "--", "--", 0},
        {"abc", "--", "abc", 0},
        {" 12x ", "--", "12x", 0},
        {"0", "--", "0.00", 0},
        {"-3", "--", "-3.00", -3},
        {" 12.5 ", "12.5", "12.50", 12.5},
        {"999.994", "999.994", "999.99", 999.994},
        {"1500", "1500", "1.50K", 1500},
        {"2500000", "2500000", "2.50M", 2500000},
        {"3000000000", "3000000000", "3.00B", 3000000000},
        {"inf", "--", "inf", 0},
        {"nan", "--", "nan", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.volume ? c.volume : "(absent)");
        // The statistic's function is given a FeedVolume built from a string, so the absent case
        // is checked on the depth functions alone.
        if (c.volume) {
            EXPECT_EQ(detailVolumeText(FeedVolume(QString::fromUtf8(c.volume))), QString::fromUtf8(c.statistic));
        }
        EXPECT_EQ(depthVolumeDisplayValue(text(c.volume)), QString::fromUtf8(c.depthShown));
        EXPECT_EQ(depthVolumeToDouble(text(c.volume)), c.depthBar);
    }
}

TEST(DetailValueTexts, PricesGroupTheirThousands)
{
    // Zero is judged on the exact value, before rounding: 0.000 gives dashes, but 0.004 at two
    // decimals gives 0.00. With no decimals count the fraction stays as it is; with one it is
    // padded or rounded, 123456.785 going up to .79.
    struct Case {
        const char *value;
        std::optional<int> decimals;
        const char *expected;
    };
    const Case cases[] = {
        {"1234567.891", std::nullopt, "1,234,567.891"},
        {"-1234.5", std::nullopt, "-1,234.5"},
        {"-1234.5", 2, "-1,234.50"},
        {"999", std::nullopt, "999"},
        {"1000", std::nullopt, "1,000"},
        {"0", 2, "--"},
        {"0.000", std::nullopt, "--"},
        {"0.004", 2, "0.00"},
        {"123456.785", 2, "123,456.79"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatPositionPrice(Decimal::parse(QString::fromLatin1(c.value)), c.decimals),
                  QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(formatDesktopOrderBookPrice(QStringLiteral("--")), QStringLiteral("--"));
    EXPECT_EQ(formatDesktopOrderBookPrice(QStringLiteral("64250.50")), QStringLiteral("64,250.50"));
    EXPECT_EQ(formatDesktopOrderBookPrice(QStringLiteral("1.0862")), QStringLiteral("1.0862"));
}

TEST(DetailValueTexts, SignedValues)
{
    // The sign follows the rounded value: -0.001 at two decimals becomes 0.00 without a minus, and
    // zero gets no plus either.
    struct Case {
        const char *value;
        int decimals;
        const char *suffix;
        const char *expected;
    };
    const Case cases[] = {
        {"1.5", 2, "", "+1.50"},
        {"-0.237", 2, "%", "-0.24%"},
        {"0", 2, "", "0.00"},
        {"0", 2, "%", "0.00%"},
        {"-0.001", 2, "", "0.00"},
        {"12.3456", 6, "", "+12.345600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatDesktopSignedValue(Decimal::parse(QString::fromLatin1(c.value)), c.decimals,
                                           QString::fromLatin1(c.suffix)),
                  QString::fromLatin1(c.expected));
    }
}

TEST(DetailValueTexts, HoldingKeyAndTicker)
{
    // The keys name the tabs under which the holdings are kept; etf, fund and cryptoDepth share
    // the Stock key.
    const std::pair<MarketType, const char *> keys[] = {
        {MarketType::crypto, "Crypto"}, {MarketType::spot, "Spot"},   {MarketType::forex, "Forex"},
        {MarketType::indices, "Indices"}, {MarketType::stock, "Stock"}, {MarketType::etf, "Stock"},
        {MarketType::fund, "Stock"},    {MarketType::cryptoDepth, "Stock"},
    };
    for (const auto &[market, key] : keys)
        EXPECT_EQ(desktopHoldingMarketKey(market), QString::fromLatin1(key)) << name(market).toString().toStdString();

    EXPECT_EQ(normalizedDesktopTicker(u"BTC/USDT"), QStringLiteral("BTCUSDT"));
    EXPECT_EQ(normalizedDesktopTicker(u"btc-usdt"), QStringLiteral("BTCUSDT"));
    EXPECT_EQ(normalizedDesktopTicker(u"EUR/USD"), normalizedDesktopTicker(u"EURUSD"));
    EXPECT_EQ(normalizedDesktopTicker(u" Brk.B "), QStringLiteral("BRKB"));
    // Only ASCII letters and digits survive. The full-width letter is dropped along with the
    // ideograph, which leaves an empty string.
    EXPECT_EQ(normalizedDesktopTicker(u"Ｂ股"), QString());
}

} // namespace
} // namespace tavrin
