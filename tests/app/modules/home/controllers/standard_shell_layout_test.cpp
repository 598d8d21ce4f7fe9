/*
 * Tests the plain functions that lay out the standard shell: sizes from the window width, the page
 * index actually shown, the version line and the lists of destinations. They keep no state, so
 * each result depends on the arguments alone.
 */
#include "app/modules/home/controllers/standard_shell_layout.h"

#include "app/modules/home/controllers/desktop_destination.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(StandardShellLayoutTest, SizesFollowTheWindowWidthAtTheirThresholds)
{
    struct Case {
        qreal width;
        StandardShellMetrics metrics;
    };
    // The widths sit on both sides of each threshold, and a threshold belongs to the wider step.
    // 1440 and 1680 change the first size alone; 1560 changes the other two.
    const Case cases[] = {
        {960, {196, 12, 10}},  {1439, {196, 12, 10}}, {1440, {216, 12, 10}}, {1559, {216, 12, 10}},
        {1560, {216, 18, 16}}, {1679, {216, 18, 16}}, {1680, {232, 18, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(standardShellMetrics(c.width), c.metrics);
    }
}

TEST(StandardShellLayoutTest, TheStoredIndexIsClampedToThePagesThereAre)
{
    struct Case {
        int index, count, shown;
    };
    // Index 7 is valid with eight pages but falls back to 6 with seven. With no pages the answer
    // is 0, so the caller must still check the count before using it.
    const Case cases[] = {{7, 7, 6}, {7, 8, 7}, {-1, 7, 0}, {3, 0, 0}, {1, 4, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(clampedPageIndex(c.index, c.count), c.shown) << c.index << " of " << c.count;
}

TEST(StandardShellLayoutTest, TheVersionLineShowsDashesForABlankVersion)
{
    EXPECT_EQ(shellVersionLine(QString()), QStringLiteral("Version --"));
    EXPECT_EQ(shellVersionLine(QStringLiteral(" \t ")), QStringLiteral("Version --"));
    EXPECT_EQ(shellVersionLine(QStringLiteral(" 1.4.0 ")), QStringLiteral("Version 1.4.0"));
}

TEST(DesktopDestinationTest, TheSupportDeskJoinsOnlyWithBrokerSupport)
{
    const auto plain = standardShellDestinations(false);
    const auto broker = standardShellDestinations(true);
    ASSERT_EQ(plain.size(), 7);
    ASSERT_EQ(broker.size(), 8);
    EXPECT_EQ(plain.last().label, QStringLiteral("My"));
    EXPECT_EQ(broker.last().label, QStringLiteral("SupportAgent"));
    // The support entry is added at the end, so indexes 0 to 6 name the same pages in both lists.
    EXPECT_EQ(broker.mid(0, 7), plain);
    // Badges: trade orders, chat entries and the notification centre only.
    QList<DesktopBadgeSource> badges;
    // Collected in list order, so the comparison fixes which entry has a badge as well as which
    // badges exist.
    for (const DesktopDestination &d : broker)
        badges << d.badge;
    using B = DesktopBadgeSource;
    EXPECT_EQ(badges, (QList<B>{B::none, B::tradeOrders, B::none, B::none, B::chatEntries, B::notificationCenter,
                                 B::none, B::none}));
    EXPECT_EQ(compactDestinations().last().badge, B::notices);
    EXPECT_EQ(signOutDestination().badge, B::none);
}

} // namespace
} // namespace tavrin
