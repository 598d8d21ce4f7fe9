#include "app/modules/market/view_models/depth_table_rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

QList<MarketQuoteDepthItem> levels(std::initializer_list<std::pair<const char *, std::optional<const char *>>> items)
{
    QList<MarketQuoteDepthItem> result;
    for (const auto &[price, volume] : items) {
        MarketQuoteDepthItem level;
        level.price = Decimal::parse(QString::fromLatin1(price));
        if (volume)
            level.volume.emplace(QString::fromLatin1(*volume));
        result.append(level);
    }
    return result;
}

QList<double> ratios(const QList<DepthRow> &rows)
{
    QList<double> result;
    for (const DepthRow &row : rows)
        result.append(row.ratio);
    return result;
}

TEST(DepthTableRows, BarLengthsAgainstTheSidesLargestQuantity)
{
    struct Case {
        const char *what;
        QList<MarketQuoteDepthItem> side;
        QList<double> expected;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"unreadable", levels({{"1.1", "0"}, {"1.2", ""}, {"1.3", "abc"}, {"1.4", std::nullopt}}), {0, 0, 0, 0}},
        {"negative", levels({{"1.1", "-5"}, {"1.2", "-1"}}), {0, 0}},
        {"negative beside positive", levels({{"1.1", "-5"}, {"1.2", "10"}}), {0, 1}},
        {"tiny", levels({{"1.1", "1"}, {"1.2", "1000"}}), {0.08, 1}},
        {"half", levels({{"1.1", "250"}, {"1.2", " 500 "}, {"1.3", "1e3"}}), {0.25, 0.5, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ratios(depthSideRows(c.side, true)), c.expected) << c.what;
}

TEST(DepthTableRows, PricesStandNextToTheCentreExactlyAsGiven)
{
    const auto side = levels({{"1.08500", "12.50"}, {"1.0849", "3"}});
    EXPECT_EQ(depthSideRows(side, true),
              (QList<DepthRow>{{true, QStringLiteral("1.085"), QStringLiteral("12.50"), 1.0},
                               {true, QStringLiteral("1.0849"), QStringLiteral("3"), 0.24}}));
    const auto asks = depthSideRows(side, false);
    EXPECT_EQ(asks[0].leftText, QStringLiteral("12.50"));
    EXPECT_EQ(asks[0].rightText, QStringLiteral("1.085"));
    EXPECT_FALSE(asks[0].isBid);
}

// Plain quantities are read without the general conversion; every text
// still reads as that conversion reads it, to the last bit.
TEST(DepthTableRows, AQuantityReadsAsTheGeneralConversionReadsIt)
{
    const char *const texts[] = {
        "12",  "0",   "0.1", "0.3", "1.1", "2.675", "3.5", "0.30000000000000004", "900719925474099", "9007199254740993",
        "123456789.123456789", "0.0000000000000000000001", "0.00000000000000000000001", "00012.50",
        "12.", ".5",  "1e3", " 7 ", "-5", "", "abc", "1,000", "inf", "nan", "1.7976931348623157e309",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        MarketQuoteDepthItem level;
        level.volume.emplace(QString::fromLatin1(text));
        bool ok = false;
        const double general = level.volume->text().trimmed().toDouble(&ok);
        EXPECT_EQ(depthQuantity(level), ok && std::isfinite(general) ? general : 0.0);
    }
}

// Row lists are reused from book to book: rows a table still holds keep
// what they showed while later books are turned into rows.
TEST(DepthTableRows, RowsATableHoldsStayAsTheyWereThroughLaterBooks)
{
    const QList<DepthRow> held = depthSideRows(levels({{"1.5", "10"}, {"1.4", "5"}}), true);
    const QList<DepthRow> expected{{true, QStringLiteral("1.5"), QStringLiteral("10"), 1.0},
                                   {true, QStringLiteral("1.4"), QStringLiteral("5"), 0.5}};
    for (int i = 0; i < 100; ++i) {
        const QList<DepthRow> later = depthSideRows(levels({{"2", "1"}, {"3", "2"}, {"4", "4"}}), i % 2 == 0);
        ASSERT_EQ(later.size(), 3);
        EXPECT_EQ(later[2].ratio, 1.0);
    }
    EXPECT_EQ(held, expected);
}

} // namespace
} // namespace tavrin
