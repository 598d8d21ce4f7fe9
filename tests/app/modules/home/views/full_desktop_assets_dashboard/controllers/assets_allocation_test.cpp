/*
 * Checks how margins and funds become chart shares and how a pointer picks one of them. Positions
 * are grouped by market into sorted entries, funds become three entries, and a view over such a
 * list supplies the total, shares and arcs. A selection holds a key and takes the view as an
 * argument, so the tests can pair it with a view that has no valid shares or lacks that key.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_allocation.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_test_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tavrin {
namespace {

using test::dec;
using test::texts;

// An argument of nullopt leaves its field as the default constructor set it, which stands for an
// order that came without a market or a margin.
OrderItemDTO position(std::optional<qint64> market, std::optional<const char *> margin)
{
    OrderItemDTO order;
    if (market)
        order.marketType = WireEnum<MarketTypeEnum>(*market);
    if (margin)
        order.marginAmount = Money(dec(*margin), Coin());
    return order;
}

// The point at that angle (0 straight up, clockwise) and distance from
// the centre of a 200 x 100 chart area (s = 100).
QPointF at(double degrees, double distance)
{
    const double radians = degrees / 180 * std::numbers::pi;
    // Screen y grows downwards, so the cosine is subtracted to make 0 degrees point up; at(90, 36)
    // gives about (136, 50).
    return QPointF(100 + distance * std::sin(radians), 50 - distance * std::cos(radians));
}

const QSizeF kArea(200, 100);

TEST(AssetsAllocationTest, MarketsSumTheirMarginExactlyLargestFirst)
{
    const QList<AssetAllocationEntry> entries = marketAssetAllocation({
        position(0, "100"),
        position(3, "150"),
        position(0, "50"),
        position(2, "0"),
        position(1, std::nullopt),
        position(42, "0.1"),
        position(std::nullopt, "0.2"),
        position(6, "-3"),
        position(2, "0.30000000000000000001"),
    });
    // Markets 42 and none share the last entry, 0.1 + 0.2 = 0.3. The zero, missing and negative
    // margins add nothing: markets 1 and 6 get no entry, and market 2 keeps just its second
    // amount. That amount exceeds 0.3 by 1e-20, a gap doubles would lose; the two would then tie
    // and swap places, as the key breaks ties.
    const QList<AssetAllocationEntry> expected{
        {QStringLiteral("market.0"), QStringLiteral("外汇"), dec("150")},
        {QStringLiteral("market.3"), QStringLiteral("股票"), dec("150")},
        {QStringLiteral("market.2"), QStringLiteral("电子货币"), dec("0.30000000000000000001")},
        {QStringLiteral("market.-1"), QStringLiteral("其他市场"), dec("0.3")},
    };
    EXPECT_EQ(entries, expected);
    // Equal sums: market.-1 sorts before market.0 as text.
    const QList<AssetAllocationEntry> tie = marketAssetAllocation({position(0, "5"), position(9, "5")});
    EXPECT_EQ(tie.first().key, QStringLiteral("market.-1"));
    EXPECT_TRUE(marketAssetAllocation({}).isEmpty());
}

TEST(AssetsAllocationTest, MoneyHasTwoDecimalsGroupedWithoutACurrency)
{
    // Rounding comes before grouping and the sign: 999.995 carries over into a new thousands
    // group, and -0.004 becomes a zero without a minus.
    const std::pair<const char *, const char *> cases[] = {
        {"-1234567.891", "-1,234,567.89"}, {"0", "0.00"}, {"999.995", "1,000.00"}, {"-0.004", "0.00"}, {"12.5", "12.50"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(allocationMoney(dec(value)), QString::fromUtf8(text)) << value;
}

TEST(AssetsAllocationTest, FundsSharesAndArcsComeFromTheExactTotal)
{
    const AssetAllocationView view(fundsAssetAllocation(dec("600"), dec("300"), dec("100")));
    EXPECT_EQ(view.total(), dec("1000"));
    // Stops the test here on failure, since the share texts and the sweep below have no meaning
    // without valid shares.
    ASSERT_TRUE(view.sharesValid());
    QStringList shares;
    for (const AssetAllocationEntry &entry : view.entries())
        shares << view.shareText(entry);
    EXPECT_EQ(shares, texts({"60.0%", "30.0%", "10.0%"}));
    // The sweep is in radians, so it is converted first: 600 / 1000 of 360 degrees is 216.
    EXPECT_NEAR(view.sweep(view.entries().first()) * 180 / std::numbers::pi, 216, 1e-9);

    // A total of zero cannot be divided. The second case adds up to 400, yet one negative part is
    // enough to make the shares invalid; the third has a negative total.
    for (const auto &amounts : {std::array{"0", "0", "0"}, std::array{"600", "-300", "100"}, std::array{"-5", "1", "1"}}) {
        const AssetAllocationView invalid(fundsAssetAllocation(dec(amounts[0]), dec(amounts[1]), dec(amounts[2])));
        EXPECT_FALSE(invalid.sharesValid());
        EXPECT_EQ(invalid.shareText(invalid.entries().first()), QStringLiteral("\u2014"));
        // Invalid shares do not remove the entries, so a legend can still list them.
        EXPECT_EQ(invalid.entries().size(), 3);
    }
}

TEST(AssetsAllocationTest, PointerSelectionFollowsTheRing)
{
    const AssetAllocationView view(fundsAssetAllocation(dec("600"), dec("300"), dec("100")));
    struct Case {
        const char *name;
        QPointF point;
        bool toggle;
        std::optional<QString> before;
        std::optional<QString> after;
    };
    const std::optional<QString> none;
    const QString available = QStringLiteral("available");
    const QString margin = QStringLiteral("margin");
    const QString frozen = QStringLiteral("frozen");
    // The arcs run clockwise from the top: available to 216 degrees, margin to 324, frozen to 360.
    // The distances show a band that includes 27.5, 36 and 40 but not 26 or 46.
    const Case cases[] = {
        {"hover on the first arc", at(100, 36), false, none, available},
        {"hover past 216 degrees", at(250, 36), false, available, margin},
        {"hover on the last arc", at(350, 40), false, none, frozen},
        {"hover at the band's inner edge", at(10, 27.5), false, none, available},
        {"hover inside the hole clears", at(10, 26), false, available, none},
        {"hover at the centre clears", QPointF(100, 50), false, margin, none},
        {"click at the centre keeps", QPointF(100, 50), true, margin, margin},
        {"click outside the ring keeps", at(10, 46), true, frozen, frozen},
        {"click on the selected arc clears", at(300, 36), true, margin, none},
        {"click on another arc selects", at(300, 36), true, available, margin},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssetAllocationSelection selection;
        if (c.before)
            selection.select(*c.before);
        // With toggle false, as for hovering, a point off the ring clears the selection. With
        // toggle true, as for a click, such a point keeps it, and hitting the selected arc again
        // clears it.
        selection.selectAt(view, c.point, kArea, c.toggle);
        EXPECT_EQ(selection.selectedKey(), c.after);
    }
}

TEST(AssetsAllocationTest, WithoutValidSharesThePointerSelectsNothingButTheLegendDoes)
{
    const AssetAllocationView zero(fundsAssetAllocation(dec("0"), dec("0"), dec("0")));
    AssetAllocationSelection selection;
    // The same point selects an arc when the shares are valid; here there are no arcs to hit.
    selection.selectAt(zero, at(100, 36), kArea);
    EXPECT_FALSE(selection.selectedKey().has_value());
    // Toggling works on the key alone and needs no geometry, so it still selects, and a second
    // call with the same key clears.
    selection.toggle(QStringLiteral("margin"));
    EXPECT_EQ(selection.selectedEntry(zero)->label, QStringLiteral("占用保证金"));
    selection.toggle(QStringLiteral("margin"));
    EXPECT_FALSE(selection.selectedKey().has_value());
}

TEST(AssetsAllocationTest, AKeyGoneFromTheEntriesSelectsNoEntry)
{
    AssetAllocationSelection selection;
    selection.select(QStringLiteral("market.3"));
    const AssetAllocationView markets(marketAssetAllocation({position(0, "10")}));
    EXPECT_FALSE(selection.selectedEntry(markets).has_value());
    // The lookup finds no entry but leaves the stored key alone, so asking for the entry does not
    // change the selection.
    EXPECT_EQ(selection.selectedKey(), QStringLiteral("market.3"));
}

} // namespace
} // namespace tavrin
