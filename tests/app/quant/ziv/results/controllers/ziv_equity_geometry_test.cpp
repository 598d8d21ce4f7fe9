#include "app/quant/ziv/results/controllers/ziv_equity_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TEST(ZivEquityGeometryTest, PointsAndGridOnTheDesignCanvas)
{
    struct Case {
        std::vector<double> values;
        QPointF first, last;
        const char16_t *labels[4];
    };
    const Case cases[] = {
        {{100, 200}, {50, 192}, {350, 32}, {u"212.50", u"170.83", u"129.17", u"87.50"}},
        // A flat series gets a band of 2 % of its level and lies on the 10 % line.
        {{100000, 100000, 100000}, {50, 192}, {350, 192}, {u"102250.00", u"101416.67", u"100583.33", u"99750.00"}},
        // One point sits in the middle.
        {{5}, {200, 192}, {200, 192}, {u"6.13", u"5.71", u"5.29", u"4.88"}},
    };
    for (const Case &c : cases) {
        const ZivEquityGeometry geometry(c.values, QSizeF(364, 224));
        ASSERT_TRUE(geometry.drawable());
        EXPECT_EQ(geometry.point(0), c.first);
        EXPECT_EQ(geometry.point(c.values.size() - 1), c.last);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(ZivEquityGeometry::gridLabel(geometry.gridValue(k)), QString::fromUtf16(c.labels[k])) << k;
        EXPECT_DOUBLE_EQ(geometry.gridY(0), 12);
        EXPECT_DOUBLE_EQ(geometry.gridY(3), 212);
    }
    EXPECT_DOUBLE_EQ(ZivEquityGeometry(std::vector<double>{100000, 100000}, QSizeF(364, 224)).span(), 2000);
    const std::vector<double> two{1, 2};
    EXPECT_FALSE(ZivEquityGeometry(two, QSizeF(69, 224)).drawable());
    EXPECT_FALSE(ZivEquityGeometry(two, QSizeF(364, 29)).drawable());
    EXPECT_TRUE(ZivEquityGeometry(two, QSizeF(70, 30)).drawable());
}

TEST(ZivEquityGeometryTest, LabelsRoundTiesAwayAndUseExponentsForHugeValues)
{
    EXPECT_EQ(ZivEquityGeometry::gridLabel(0.125), u"0.13"_s);
    EXPECT_EQ(ZivEquityGeometry::gridLabel(-0.125), u"-0.13"_s);
    EXPECT_EQ(ZivEquityGeometry::gridLabel(-0.001), u"0.00"_s);
    EXPECT_EQ(ZivEquityGeometry::gridLabel(1e21), u"1e+21"_s);
    EXPECT_EQ(ZivEquityGeometry::gridLabel(999999.999), u"1000000.00"_s);
}

TEST(ZivEquityGeometryTest, PointerPicksTheNearestPoint)
{
    struct Case {
        double x;
        std::size_t index;
    };
    // 11 points on 364 px: 30 px a step; 65 gives r = 0.5, which goes up.
    const Case cases[] = {{50, 0}, {64, 0}, {65, 1}, {200, 5}, {400, 10}, {-100, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ZivEquityGeometry::hovered(c.x, 364, 11), c.index) << c.x;
    EXPECT_EQ(ZivEquityGeometry::hovered(10, 20, 3), 0u);
}

// The thinned line keeps every column's first, lowest, highest and last
// point, so it reaches the same extremes as the full path in each column.
TEST(ZivEquityGeometryTest, ThinnedLineKeepsEachColumnsExtremes)
{
    std::vector<double> values;
    for (int i = 0; i < 200000; ++i)
        values.push_back(1000 + 50 * std::sin(i / 700.0) + (i % 97 == 0 ? 30 : 0) - (i % 89 == 0 ? 25 : 0));
    const ZivEquityGeometry geometry(values, QSizeF(800, 200));
    for (const double ratio : {1.0, 2.0}) {
        const std::vector<QPointF> line = geometry.thinnedLine(ratio);
        EXPECT_LE(line.size(), std::size_t((800 - 64) * ratio * 4 + 8));
        EXPECT_EQ(line.front(), geometry.point(0));
        EXPECT_EQ(line.back(), geometry.point(values.size() - 1));
        std::map<long, std::pair<double, double>> full;
        std::map<long, std::pair<double, double>> thin;
        const auto add = [ratio](std::map<long, std::pair<double, double>> &columns, QPointF p) {
            const long column = long(std::floor(p.x() * ratio));
            auto [it, fresh] = columns.try_emplace(column, p.y(), p.y());
            it->second.first = std::min(it->second.first, p.y());
            it->second.second = std::max(it->second.second, p.y());
        };
        for (std::size_t i = 0; i < values.size(); ++i)
            add(full, geometry.point(i));
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            EXPECT_LE(line[i].x(), line[i + 1].x());
        for (const QPointF &p : line)
            add(thin, p);
        EXPECT_EQ(full, thin);
    }
    // Few points are drawn as they are.
    const std::vector<double> few{1, 3, 2};
    EXPECT_EQ(ZivEquityGeometry(few, QSizeF(364, 224)).thinnedLine(1).size(), 3u);
}

} // namespace
} // namespace tavrin
