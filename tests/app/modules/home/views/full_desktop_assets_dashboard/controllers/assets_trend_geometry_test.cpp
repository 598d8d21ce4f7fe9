/*
 * Checks the numbers and texts computed for the assets trend chart: the summary of equity and
 * change, and the layout of plot, line, grid, labels and picked point. A test builds points with
 * series, hands them with a size, a font and perhaps a pointer position to
 * AssetsTrendGeometry::of, and reads the fields of the result. Nothing is drawn, so each check is
 * a comparison of values. The Berlin zone fixes the texts of the time labels and the tooltip.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_geometry.h"

#include "app/utils/date/time_zone_scope.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_test_values.h"

#include <gtest/gtest.h>

#include <QFont>

#include <algorithm>

namespace tavrin {
namespace {

using test::dec;
using test::texts;

// 2024-03-05 23:59:58 in Berlin.
constexpr qint64 kStartMs = 1709679598000;

// Offsets are milliseconds from kStartMs and may be negative: -10000 is 23:59:48, and 2000 is
// midnight.
QList<AssetsTrendPoint> series(std::initializer_list<std::pair<qint64, const char *>> points)
{
    QList<AssetsTrendPoint> list;
    for (const auto &[offsetMs, equity] : points)
        list.append({kStartMs + offsetMs, Money(Decimal::parse(QByteArrayView(equity)), Coin(QStringLiteral("USDT")))});
    return list;
}

class AssetsTrendGeometryTest : public ::testing::Test {
protected:
    test::TimeZoneScope zone{"Europe/Berlin"};
    QFont font;
    // A layout at 400 x 200 with no pointer, unless a test says otherwise; the font and the coin
    // text are the same for each call.
    AssetsTrendGeometry of(const QList<AssetsTrendPoint> &points, QSizeF size = {400, 200},
                           std::optional<QPointF> pointer = std::nullopt)
    {
        return AssetsTrendGeometry::of(points, size, font, QStringLiteral("USDT"), pointer);
    }
};

TEST_F(AssetsTrendGeometryTest, TheSummaryReadsTheVisiblePoints)
{
    struct Case {
        QList<AssetsTrendPoint> points;
        QString equity;
        QString change;
        bool up;
    };
    // The change runs from the first to the last point: 300 to 400 is +100, and 100 / 300 is
    // 33.33%. A single point has no change and shows a dash. The percentage is left out when the
    // start is zero or negative, as with 0 to 10 and -5 to -8. No change at all counts as up and
    // gets a plus sign.
    const Case cases[] = {
        {{}, QStringLiteral("\u2014 USDT"), QStringLiteral("\u2014"), true},
        {series({{0, "1234.5"}}), QStringLiteral("1,234.50 USDT"), QStringLiteral("\u2014"), true},
        {series({{0, "100"}, {1000, "100"}}), QStringLiteral("100.00 USDT"), QStringLiteral("+0.00 (+0.00%)"), true},
        {series({{0, "300"}, {1000, "400"}}), QStringLiteral("400.00 USDT"), QStringLiteral("+100.00 (+33.33%)"), true},
        {series({{0, "300"}, {1000, "200"}}), QStringLiteral("200.00 USDT"), QStringLiteral("-100.00 (-33.33%)"), false},
        // 2 / 3 of a thousandth: 0.0666... % rounds half away from zero to 0.07.
        {series({{0, "3000"}, {1000, "3002"}}), QStringLiteral("3,002.00 USDT"), QStringLiteral("+2.00 (+0.07%)"), true},
        {series({{0, "0"}, {1000, "10"}}), QStringLiteral("10.00 USDT"), QStringLiteral("+10.00"), true},
        {series({{0, "-5"}, {1000, "-8"}}), QStringLiteral("-8.00 USDT"), QStringLiteral("-3.00"), false},
    };
    for (const Case &c : cases) {
        const AssetsTrendSummary summary = AssetsTrendSummary::of(c.points, QStringLiteral("USDT"));
        EXPECT_EQ(summary.equity, c.equity);
        EXPECT_EQ(summary.change, c.change);
        EXPECT_EQ(summary.up, c.up) << summary.change.toStdString();
    }
}

TEST_F(AssetsTrendGeometryTest, OnePointIsADotOverOneSecondWithoutTimeLabels)
{
    const AssetsTrendGeometry g = of(series({{0, "500"}}));
    EXPECT_TRUE(g.dots);
    // A lone point has no extent in time. The span is one second instead of zero, and the point
    // sits at the left edge of the plot.
    EXPECT_EQ(g.timeSpan, 1.0);
    EXPECT_TRUE(g.timeLabels.isEmpty());
    ASSERT_EQ(g.line.size(), 1);
    EXPECT_DOUBLE_EQ(g.line.first().x(), g.plot.left());
    // Nothing reserved for a time axis.
    EXPECT_DOUBLE_EQ(g.plot.bottom(), 200);
}

TEST_F(AssetsTrendGeometryTest, TheValueMarginIsAtLeastACentOrAMillionth)
{
    struct Case {
        const char *flat;
        double margin;
    };
    // The margin around a flat line is a millionth of the value's size, but at least 0.01. For
    // 50000 that is 0.05, for -20000 it is 0.02 without regard to the sign, and for 500 the 0.0005
    // is raised to 0.01.
    const Case cases[] = {{"500", 0.01}, {"50000", 0.05}, {"-20000", 0.02}, {"0", 0.01}};
    for (const Case &c : cases) {
        const AssetsTrendGeometry g = of(series({{0, c.flat}, {5000, c.flat}}));
        const double value = std::stod(c.flat);
        // Compared with a tolerance, since sums such as 500 + 0.01 are not exact in binary.
        EXPECT_NEAR(g.minValue, value - c.margin, 1e-9) << c.flat;
        EXPECT_NEAR(g.maxValue, value + c.margin, 1e-9) << c.flat;
    }
    // Values that move get 15% of their difference on each side: 200 - 100 = 100, so 100 - 15 = 85
    // and 200 + 15 = 215.
    const AssetsTrendGeometry moving = of(series({{0, "100"}, {5000, "200"}}));
    EXPECT_DOUBLE_EQ(moving.minValue, 85);
    EXPECT_DOUBLE_EQ(moving.maxValue, 215);
}

TEST_F(AssetsTrendGeometryTest, GridAndValueLabelsEveryThirdWithoutTheEnds)
{
    // The axis runs from 85 to 215. A third of the 130 between them is 43.33, so the inner grid
    // lines lie at 128.33 and 171.67; the lines at the two ends carry no label.
    const AssetsTrendGeometry g = of(series({{0, "100"}, {5000, "200"}}), {400, 200});
    EXPECT_EQ(g.gridY.size(), 4);
    ASSERT_EQ(g.valueLabels.size(), 2);
    EXPECT_EQ(g.valueLabels.at(0).text, QStringLiteral("128.33"));
    EXPECT_EQ(g.valueLabels.at(1).text, QStringLiteral("171.67"));
    // The label column: 0.26 of the width, at most 82 px.
    EXPECT_DOUBLE_EQ(g.plot.left(), 82);
    // 0.26 x 200 = 52 is under the limit, while 0.26 x 400 = 104 is cut to 82.
    EXPECT_DOUBLE_EQ(of(series({{0, "1"}}), {200, 100}).plot.left(), 52);
}

TEST_F(AssetsTrendGeometryTest, TimeLabelsFollowTheWidthAndTheDay)
{
    const AssetsTrendGeometry sameDay = of(series({{-10000, "1"}, {-2000, "2"}}), {400, 200});
    QStringList shown;
    for (const auto &label : sameDay.timeLabels)
        shown << label.text;
    // The first, middle and last moment of the eight seconds shown.
    EXPECT_EQ(shown, texts({"23:59:48", "23:59:52", "23:59:56"}));
    // The outer labels stay inside as well: not over the value column and not beyond the right
    // edge.
    EXPECT_GE(sameDay.timeLabels.first().box.left(), sameDay.plot.left());
    EXPECT_LE(sameDay.timeLabels.last().box.right(), 400);

    const AssetsTrendGeometry narrow = of(series({{-10000, "1"}, {-2000, "2"}}), {300, 200});
    EXPECT_EQ(narrow.timeLabels.size(), 2);

    // From 23:59:58 to 00:01:58, with the middle at 00:00:58. As the day changes, the labels carry
    // the date and drop the seconds.
    const AssetsTrendGeometry acrossMidnight = of(series({{0, "1"}, {120000, "2"}}), {400, 200});
    shown.clear();
    for (const auto &label : acrossMidnight.timeLabels)
        shown << label.text;
    EXPECT_EQ(shown, texts({"03-05 23:59", "03-06 00:00", "03-06 00:01"}));
}

TEST_F(AssetsTrendGeometryTest, ThePointerPicksTheNearestPointWithinTenPixels)
{
    const QList<AssetsTrendPoint> points = series({{0, "100"}, {1000, "150"}, {2000, "120"}});
    // Laid out once without a pointer to learn where the middle point lies, so the pointer can be
    // placed at an exact distance from it.
    const AssetsTrendGeometry plain = of(points);
    const double middle = plain.line.at(1).x();
    // Ten pixels still count and 10.5 do not. Only the horizontal distance matters: a pointer at y
    // = 0 further down still picks the last point, whose value lies well below the top.
    EXPECT_EQ(of(points, {400, 200}, QPointF(middle + 10, 50)).pick->index, 1);
    EXPECT_FALSE(of(points, {400, 200}, QPointF(middle + 10.5, 50)).pick.has_value());

    const AssetsTrendGeometry atEnd = of(points, {400, 200}, QPointF(399, 0));
    ASSERT_TRUE(atEnd.pick.has_value());
    EXPECT_EQ(atEnd.pick->index, 2);
    EXPECT_EQ(atEnd.pick->text, QStringLiteral("2024-03-06 00:00:00\n120.00 USDT"));
    // With the pointer in the top right corner the box has the least room, and it must still lie
    // wholly inside the 400 x 200.
    const QRectF box = atEnd.pick->tooltip;
    EXPECT_LE(box.width(), AssetsTrendGeometry::tooltipMaxWidth);
    EXPECT_GE(box.left(), 0);
    EXPECT_LE(box.right(), 400);
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), 200);
}

TEST_F(AssetsTrendGeometryTest, APixelColumnKeepsItsLowestAndHighestPointAndTheLineKeepsItsEnds)
{
    QList<AssetsTrendPoint> points;
    const char *const equities[] = {"100", "90", "130", "110"};
    // One point a second, ten or more to a pixel column. The four values repeat, so a column holds
    // both the lowest, 90, and the highest, 130.
    for (int i = 0; i < 4000; ++i)
        points.append({kStartMs + i * 1000, Money(Decimal::parse(QByteArrayView(equities[i % 4])), Coin(QStringLiteral("USDT")))});
    const AssetsTrendGeometry g = of(points);
    EXPECT_EQ(g.pointX.size(), 4000);
    // Two points for each of at most 400 columns, and the two ends of the line.
    EXPECT_LE(g.line.size(), 2 * 400 + 2);
    EXPECT_EQ(g.line.first(), QPointF(g.pointX.first(), g.pointY.first()));
    EXPECT_EQ(g.line.last(), QPointF(g.pointX.last(), g.pointY.last()));
    // QPointF compares with a tolerance, so the end of the line is checked once more as a plain
    // number.
    EXPECT_DOUBLE_EQ(g.line.last().x(), g.pointX.last());
    const auto [low, high] = std::minmax_element(g.line.cbegin(), g.line.cend(),
                                                 [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    // Screen y grows downwards: the smallest y belongs to 130 and the largest to 90, on either
    // side of the first point's 100.
    EXPECT_LT(low->y(), g.line.first().y());
    EXPECT_GT(high->y(), g.line.first().y());
    // The pick searches all 4000 points and not the thinned line, so a point that shares its
    // column with others can still be found.
    EXPECT_EQ(of(points, {400, 200}, QPointF(g.pointX.at(2001), 50)).pick->index, 2001);
    // On a screen of two device pixels a point the columns are halves.
    const AssetsTrendGeometry sharp =
        AssetsTrendGeometry::of(points, {400, 200}, font, QStringLiteral("USDT"), std::nullopt, 2);
    EXPECT_GT(sharp.line.size(), g.line.size() * 3 / 2);
    EXPECT_LE(sharp.line.size(), 2 * 800 + 2);
}

} // namespace
} // namespace tavrin
