/*
 * Checks the pure functions behind the standard workspace: sizes for a width, the header shown at
 * a position, stored counts as text, tab clamping and the reordering of market keys by dragging.
 * Header texts take two steps, from position to kind and from kind plus destination to the eyebrow
 * and description. The tests are tables of inputs and results, with the edges of each range beside
 * ordinary values.
 */
#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_state.h"

#include "app/modules/home/controllers/desktop_destination.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

TEST(StandardWorkspaceStateTest, SizesSwitchAtTheirWidths)
{
    // The two switches are independent and include their own width: compact ends at 1440, and the
    // tools size goes from 680 to 760 at 1560.
    const std::tuple<qreal, bool, int> cases[] = {
        {1439, true, 680}, {1440, false, 680}, {1559, false, 680}, {1560, false, 760}};
    for (const auto &[width, compact, tools] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(standardWorkspaceMetrics(width), (StandardWorkspaceMetrics{compact, tools}));
    }
}

TEST(StandardWorkspaceStateTest, HeadersByPositionWithTheirEyebrowsAndDescriptions)
{
    DesktopDestination support;
    support.eyebrow = QStringLiteral("Desk");
    support.description = QStringLiteral("Broker help");
    struct Case {
        int position;
        StandardHeaderKind kind;
        const char *eyebrow;
        bool ownDescription;
    };
    // Trade and copy trade have fixed eyebrows and ignore the destination's. The other kinds take
    // the eyebrow from the destination, and my does so too although it drops the description.
    // Positions 3 and 7 share the plain header.
    const Case cases[] = {
        {1, StandardHeaderKind::trade, "Trading Zodu", false},
        {2, StandardHeaderKind::copyTrade, "Copy Trade", false},
        {3, StandardHeaderKind::plain, "Desk", true},
        {4, StandardHeaderKind::chat, "Desk", true},
        {5, StandardHeaderKind::noticeCentre, "Desk", true},
        {6, StandardHeaderKind::my, "Desk", false},
        {7, StandardHeaderKind::plain, "Desk", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        const StandardHeaderKind kind = standardHeaderKind(c.position);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(standardHeaderEyebrow(kind, support), QString::fromLatin1(c.eyebrow));
        EXPECT_EQ(standardHeaderDescription(kind, support) == support.description, c.ownDescription);
    }
    EXPECT_TRUE(standardHeaderDescription(StandardHeaderKind::my, support).isEmpty());
    EXPECT_TRUE(standardHeaderDescription(StandardHeaderKind::trade, support).startsWith(u"Route positions"));
}

TEST(StandardWorkspaceStateTest, StoredCountsAsNumbersOrTextsWithZeroForTheRest)
{
    // Text is trimmed and otherwise kept, and blank text counts as missing. A boolean is not read
    // as 1. The number 2.50 keeps its last zero, so it must not pass through a floating-point
    // value on the way.
    const std::pair<std::optional<JsonValue>, const char *> cases[] = {
        {std::nullopt, "0"},
        {JsonValue(), "0"},
        {JsonValue(QStringLiteral("   ")), "0"},
        {JsonValue(QStringLiteral(" 12 ")), "12"},
        {JsonValue(true), "0"},
        {JsonValue(42), "42"},
        {JsonValue(*JsonNumber::fromText(u"2.50")), "2.50"},
    };
    for (const auto &[stored, text] : cases)
        EXPECT_EQ(userMetricText(stored), QString::fromLatin1(text)) << text;
}

TEST(StandardWorkspaceStateTest, TheSelectedTabIsClamped)
{
    // The order is index, count, result. With no tabs the result is 0, so a caller must still
    // check the count before using it as an index.
    const std::tuple<int, int, int> cases[] = {{5, 3, 2}, {-1, 3, 0}, {1, 3, 1}, {4, 0, 0}};
    for (const auto &[index, count, shown] : cases)
        EXPECT_EQ(clampedTabIndex(index, count), shown) << index << " of " << count;
}

TEST(StandardWorkspaceStateTest, DraggingAKeyMovesItIntoTheGap)
{
    const QStringList keys{u"Stock"_s, u"Forex"_s, u"Spot"_s};
    struct Case {
        int from, to;
        QStringList result;
    };
    // The second number is a gap between keys, from 0 before the first to 3 after the last,
    // counted before the key is taken out. Moving 0 to gap 2 therefore puts Stock at index 1,
    // between Forex and Spot. The gaps on either side of a key leave it in place, and a key or gap
    // out of range returns the list unchanged.
    const Case cases[] = {
        {0, 3, {u"Forex"_s, u"Spot"_s, u"Stock"_s}}, {2, 0, {u"Spot"_s, u"Stock"_s, u"Forex"_s}}, {0, 1, keys},
        {1, 1, keys},                       {0, 2, {u"Forex"_s, u"Stock"_s, u"Spot"_s}}, {3, 0, keys},
        {0, 4, keys},                       {-1, 0, keys},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reorderedMarketKeys(keys, c.from, c.to), c.result) << c.from << "->" << c.to;
}

} // namespace
} // namespace tavrin
