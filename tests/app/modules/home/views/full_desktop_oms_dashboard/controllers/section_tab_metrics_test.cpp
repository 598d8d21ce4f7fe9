#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/section_tab_metrics.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct WidthCase {
    const char *name;
    QString label;
    int width;
};

TEST(SectionTabMetricsTest, WidthCountsCharactersNotCodeUnits)
{
    const QString grin = QString::fromUcs4(U"\U0001F600");
    const WidthCase cases[] = {
        {"one character gets the minimum", QStringLiteral("A"), 76},
        {"empty label gets the minimum", QString(), 76},
        {"seven characters", QStringLiteral("ABCDEFG"), 80},
        {"Chinese characters count one each", QStringLiteral("当前委托历史成交"), 88},
        {"fifteen characters", QString(15, QLatin1Char('x')), 144},
        {"sixteen characters reach the maximum", QString(16, QLatin1Char('x')), 150},
        {"longer stays at the maximum", QString(40, QLatin1Char('x')), 150},
        {"a surrogate pair is one character", grin.repeated(8), 88},
        {"a lone high surrogate still counts", QString(QChar(0xD83D)) + QStringLiteral("abcdefg"), 88},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(SectionTabMetrics::tabWidth(c.label), c.width) << c.name;
}

TEST(SectionTabMetricsTest, TabsScrollOnlyWhenTheyAddUpToMoreThanTheRoom)
{
    const QList<int> measured{76, 100, 150};
    const auto exact = SectionTabMetrics::layout(measured, 326);
    EXPECT_FALSE(exact.scrolls);
    EXPECT_EQ(exact.widths, (QList<qreal>{326.0 / 3, 326.0 / 3, 326.0 / 3}));

    const auto wide = SectionTabMetrics::layout(measured, 600);
    EXPECT_FALSE(wide.scrolls);
    EXPECT_DOUBLE_EQ(wide.extent(), 600);

    const auto narrow = SectionTabMetrics::layout(measured, 325);
    EXPECT_TRUE(narrow.scrolls);
    EXPECT_EQ(narrow.widths, (QList<qreal>{76, 100, 150}));

    EXPECT_TRUE(SectionTabMetrics::layout({}, 300).widths.isEmpty());
}

TEST(SectionTabMetricsTest, ScrollStopsAtTheEnds)
{
    struct Case {
        qreal offset, distance, maximum, target;
    };
    const Case cases[] = {
        {0, 140, 500, 140}, {400, 140, 500, 500}, {100, -140, 500, 0}, {0, -140, 500, 0}, {0, 140, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SectionTabMetrics::scrollTarget(c.offset, c.distance, c.maximum), c.target)
            << c.offset << " + " << c.distance;
}

} // namespace
} // namespace tavrin
