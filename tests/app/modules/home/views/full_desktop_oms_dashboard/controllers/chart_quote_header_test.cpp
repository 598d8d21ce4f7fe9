/*
 * Checks the finished texts of the chart's quote header and the reading of an instrument's logo
 * text. ChartQuoteHeader::of combines a detail, live values and a ticker into strings, with a dash
 * where a figure cannot be given. InstrumentIconSource::of sorts a logo text into a network
 * address, a bundled asset, short text parts or a fallback. These are plain value computations, so
 * no widget or event loop is needed.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/chart_quote_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/instrument_icon_source.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Optional, so a row can tell "no value" (nullopt) from a real zero.
std::optional<Decimal> d(const char *text) { return Decimal::parse(QByteArrayView(text)); }

TEST(ChartQuoteHeaderTest, FiguresFromLiveValuesThenTheDetail)
{
    // An absent percent is expected as nullopt, while an absent price or change is expected as a
    // dash.
    struct Case {
        const char *name;
        std::optional<TickerDetailDTO> detail;
        ChartLiveQuote live;
        QString price, change;
        std::optional<QString> percent;
        bool up;
    };
    TickerDetailDTO detail;
    detail.ask = d("1.08");
    detail.change = d("-0.0012");
    detail.percent = d("-0.11");
    detail.pricePrecision = 4;
    TickerDetailDTO bidOnly;
    bidOnly.bid = d("99.5");
    // This copy and the next differ from the base detail in precision alone, so any other text in
    // their rows comes from the precision.
    TickerDetailDTO wide = detail;
    wide.pricePrecision = 10;
    TickerDetailDTO negative = detail;
    negative.pricePrecision = -3;
    // Live values replace the detail's: 1.1 beats the ask 1.08 and shows as "1.1000". A zero
    // change counts as up and gets a plus sign. With precision -3 treated as 0, the change -0.0012
    // becomes "0" without a minus, yet up stays false. The percent keeps two places whatever the
    // price precision is.
    const Case cases[] = {
        {"nothing loaded", std::nullopt, {}, QStringLiteral("\u2014"), QStringLiteral("\u2014"), std::nullopt, true},
        {"the detail", detail, {}, QStringLiteral("1.0800"), QStringLiteral("-0.0012"), QStringLiteral("(-0.11%)"),
         false},
        {"live values win", detail, {d("1.1"), d("0"), d("0")}, QStringLiteral("1.1000"), QStringLiteral("+0.0000"),
         QStringLiteral("(+0.00%)"), true},
        {"the bid without an ask, two places", bidOnly, {}, QStringLiteral("99.50"), QStringLiteral("\u2014"),
         std::nullopt, true},
        {"precision above 8 shows 8", wide, {}, QStringLiteral("1.08000000"), QStringLiteral("-0.00120000"),
         QStringLiteral("(-0.11%)"), false},
        {"negative precision shows none", negative, {}, QStringLiteral("1"), QStringLiteral("0"),
         QStringLiteral("(-0.11%)"), false},
    };
    for (const Case &c : cases) {
        const ChartQuoteHeader header = ChartQuoteHeader::of(c.detail, c.live, QStringLiteral("EURUSD"));
        EXPECT_EQ(header.price, c.price) << c.name;
        EXPECT_EQ(header.change, c.change) << c.name;
        EXPECT_EQ(header.percent, c.percent) << c.name;
        EXPECT_EQ(header.up, c.up) << c.name;
    }
}

TEST(ChartQuoteHeaderTest, NameAmplitudeAndVolume)
{
    TickerDetailDTO detail;
    // One detail is filled step by step, so the order of the assignments matters: the ticker shows
    // first, then the name replaces it, then the full name replaces both.
    EXPECT_EQ(ChartQuoteHeader::of(detail, {}, QStringLiteral("AAPL")).name, QStringLiteral("AAPL"));
    detail.name = QStringLiteral("Apple");
    EXPECT_EQ(ChartQuoteHeader::of(detail, {}, QStringLiteral("AAPL")).name, QStringLiteral("Apple"));
    detail.fullName = QStringLiteral("Apple Inc.");
    EXPECT_EQ(ChartQuoteHeader::of(detail, {}, QStringLiteral("AAPL")).name, QStringLiteral("Apple Inc."));

    struct Case {
        std::optional<Decimal> open, high, low;
        QString amplitude;
    };
    // The amplitude is (high - low) / open: (110 - 95) / 100 gives 15.00%, and (4 - 3) / 3 gives
    // 33.33%. An open of 0 cannot be divided by and yields the dash, as an absent figure does.
    const Case cases[] = {
        {d("100"), d("110"), d("95"), QStringLiteral("15.00%")},
        {d("0"), d("110"), d("95"), QStringLiteral("\u2014")},
        {std::nullopt, d("110"), d("95"), QStringLiteral("\u2014")},
        {d("100"), std::nullopt, d("95"), QStringLiteral("\u2014")},
        {d("3"), d("4"), d("3"), QStringLiteral("33.33%")},
    };
    for (const Case &c : cases) {
        // The detail is shared by the rows, so all three fields are set in each round, absent
        // values included; otherwise a figure from the row before would remain.
        detail.open = c.open;
        detail.high = c.high;
        detail.low = c.low;
        EXPECT_EQ(ChartQuoteHeader::of(detail, {}, QString()).amplitude, c.amplitude);
    }
    // An unset volume is a dash, a set one is written in full without group separators.
    EXPECT_EQ(ChartQuoteHeader::of(detail, {}, QString()).volume, QStringLiteral("\u2014"));
    detail.volume = 1234567;
    EXPECT_EQ(ChartQuoteHeader::of(detail, {}, QString()).volume, QStringLiteral("1234567"));
}

TEST(ChartQuoteHeaderTest, ChartHeightAndActiveTab)
{
    // In all three pairs the chart gets the given height less 92, for example 500 - 92 = 408.
    EXPECT_EQ(ChartQuoteHeader::chartHeight(242), 150);
    EXPECT_EQ(ChartQuoteHeader::chartHeight(243), 151);
    EXPECT_EQ(ChartQuoteHeader::chartHeight(500), 408);
    // The index is held within 0 to count - 1, so 7 of 3 becomes 2. With a count of 0 the result
    // is still 0, which is then not a valid position in the list.
    EXPECT_EQ(ChartQuoteHeader::clampedIndex(7, 3), 2);
    EXPECT_EQ(ChartQuoteHeader::clampedIndex(-1, 3), 0);
    EXPECT_EQ(ChartQuoteHeader::clampedIndex(2, 0), 0);
}

TEST(InstrumentIconSourceTest, WhatALogoTextStandsFor)
{
    using Kind = InstrumentIconSource::Kind;
    struct Case {
        QString icon;
        Kind kind;
        QString location;
        QStringList parts;
    };
    const Case cases[] = {
        {QStringLiteral(" https://cdn.example/logo.png "), Kind::network, QStringLiteral("https://cdn.example/logo.png"), {}},
        {QStringLiteral("http://x/y.png"), Kind::network, QStringLiteral("http://x/y.png"), {}},
        {QStringLiteral("assets/images/btc.png"), Kind::asset, QStringLiteral(":/assets/images/btc.png"), {}},
        {QStringLiteral("file:///etc/passwd"), Kind::text, {}, {QStringLiteral("file:///etc/passwd")}},
        {QStringLiteral("/etc/passwd"), Kind::text, {}, {QStringLiteral("/etc/passwd")}},
        {QStringLiteral("EUR,USD"), Kind::text, {}, {QStringLiteral("EUR"), QStringLiteral("USD")}},
        {QStringLiteral("A, B,C"), Kind::text, {}, {QStringLiteral("A"), QStringLiteral(" B")}},
        {QStringLiteral("BTC"), Kind::text, {}, {QStringLiteral("BTC")}},
        {QString(), Kind::fallback, {}, {}},
        {QStringLiteral(" ,,, "), Kind::fallback, {}, {}},
    };
    for (const Case &c : cases) {
        const InstrumentIconSource source = InstrumentIconSource::of(c.icon);
        EXPECT_EQ(source.kind, c.kind) << c.icon.toStdString();
        EXPECT_EQ(source.location, c.location) << c.icon.toStdString();
        EXPECT_EQ(source.parts, c.parts) << c.icon.toStdString();
    }
}

} // namespace
} // namespace tavrin
