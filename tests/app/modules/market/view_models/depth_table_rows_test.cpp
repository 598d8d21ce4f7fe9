#include "app/modules/market/view_models/depth_table_rows.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QList<MarketQuoteDepthItem> levels(std::initializer_list<std::pair<const char *, std::optional<const char *>>> items)
{
    QList<MarketQuoteDepthItem> result;
    for (const auto &[price, volume] : items) {
        MarketQuoteDepthItem level;
        level.price = Decimal::parse(QString::fromLatin1(price));
        if (volume)
            level.volume = QString::fromLatin1(*volume);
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

} // namespace
} // namespace tavrin
