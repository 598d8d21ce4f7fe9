/*
 * Pins the arithmetic behind a row of section tabs: how wide a label makes its tab, how the tabs
 * share the room they get, and where a scroll step ends. Measured widths are the input of both
 * layouts; the plain one either shares the room equally or scrolls, and the fitting one first
 * shrinks tabs towards a least width. The functions are pure, so each case is plain numbers in and
 * out.
 */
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
    // The widths follow 24 + 8 per character, held between 76 and 150: seven give 80, fifteen 144,
    // and sixteen would give 152 but stop at 150. Eight emoji are sixteen code units and still get
    // 88.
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
    // 76 + 100 + 150 = 326, so the room is just enough and the bar does not scroll. The shares are
    // equal all the same: the widest tab gets 108.67, less than its measured 150.
    const auto exact = SectionTabMetrics::layout(measured, 326);
    EXPECT_FALSE(exact.scrolls);
    EXPECT_EQ(exact.widths, (QList<qreal>{326.0 / 3, 326.0 / 3, 326.0 / 3}));

    const auto wide = SectionTabMetrics::layout(measured, 600);
    EXPECT_FALSE(wide.scrolls);
    EXPECT_DOUBLE_EQ(wide.extent(), 600);

    // One pixel short, the tabs go back to their measured widths and overflow the room.
    const auto narrow = SectionTabMetrics::layout(measured, 325);
    EXPECT_TRUE(narrow.scrolls);
    EXPECT_EQ(narrow.widths, (QList<qreal>{76, 100, 150}));

    EXPECT_TRUE(SectionTabMetrics::layout({}, 300).widths.isEmpty());
}

TEST(SectionTabMetricsTest, AFittingBarNarrowsItsTabsTowardsTheirTextsBeforeItScrolls)
{
    const QList<int> measured{76, 100, 150};
    const QList<int> least{50, 80, 110};
    struct Case {
        const char *name;
        qreal available;
        bool scrolls;
        QList<qreal> widths;
    };
    const Case cases[] = {
        {"room for the measured widths: equal shares", 330, false, {110, 110, 110}},
        // 240 least, 86 spare, 76 of it kept: each keeps 76/86 of its spare.
        {"short of room: each gives up the same share", 316, false,
         {50 + 26 * 76.0 / 86, 80 + 20 * 76.0 / 86, 110 + 40 * 76.0 / 86}},
        {"exactly the least widths", 240, false, {50, 80, 110}},
        {"less than the least widths: measured widths that scroll", 239, true, {76, 100, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto laid = SectionTabMetrics::fittingLayout(measured, least, c.available);
        EXPECT_EQ(laid.scrolls, c.scrolls);
        ASSERT_EQ(laid.widths.size(), c.widths.size());
        for (qsizetype i = 0; i < c.widths.size(); ++i)
            EXPECT_NEAR(laid.widths[i], c.widths[i], 1e-9) << i;
        // A bar that does not scroll has to fill the room exactly; a scrolling one overflows it.
        if (!c.scrolls) {
            EXPECT_NEAR(laid.extent(), c.available, 1e-9);
        }
    }
    // A least width above the measured one never widens a tab.
    EXPECT_EQ(SectionTabMetrics::fittingLayout({76, 76}, {90, 40}, 140).widths, (QList<qreal>{76, 64}));
}

TEST(SectionTabMetricsTest, ScrollStopsAtTheEnds)
{
    struct Case {
        qreal offset, distance, maximum, target;
    };
    // The target is offset plus distance, held between 0 and the maximum: 400 + 140 stops at 500,
    // 100 - 140 at 0. With a maximum of 0 there is nowhere to go.
    const Case cases[] = {
        {0, 140, 500, 140}, {400, 140, 500, 500}, {100, -140, 500, 0}, {0, -140, 500, 0}, {0, 140, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SectionTabMetrics::scrollTarget(c.offset, c.distance, c.maximum), c.target)
            << c.offset << " + " << c.distance;
}

} // namespace
} // namespace tavrin
