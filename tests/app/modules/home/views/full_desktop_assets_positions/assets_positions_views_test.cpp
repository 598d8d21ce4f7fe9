#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"
#include "app/widgets/desktop_kit/eliding_header_view.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

namespace tavrin {
namespace {

TEST(AssetsPositionsViewsTest, AccountTilesFlowFiveThreeOrTwoToARow)
{
    struct Case {
        int width;
        int perRow;
        int tile;
    };
    for (const Case &c : {Case{760, 5, 129}, Case{700, 3, 208}, Case{500, 3, 141}, Case{499, 2, 220}, Case{30, 2, 0}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(AssetsPositionsAccountPanel::tilesPerRow(c.width), c.perRow);
        EXPECT_EQ(AssetsPositionsAccountPanel::tileWidth(c.width), c.tile);
    }
}

TEST(AssetsPositionsViewsTest, ATableNarrowerThan1220ScrollsSideways)
{
    AssetsPositionsTable table;
    table.resize(800, 400);
    table.show();
    EXPECT_EQ(table.tableWidth(), AssetsPositionsTable::minimumTableWidth);
    EXPECT_EQ(table.horizontalHeader()->length(), AssetsPositionsTable::minimumTableWidth);
    EXPECT_EQ(table.horizontalHeader()->height(), AssetsPositionsTable::headerHeight);
    EXPECT_EQ(table.verticalHeader()->defaultSectionSize(), AssetsPositionsTable::rowHeight);
    // Weights 4, 2, 1, ... of 23.
    EXPECT_EQ(table.horizontalHeader()->sectionSize(0), 1220 * 4 / 23);
    EXPECT_EQ(table.horizontalHeader()->sectionSize(2), 1220 / 23);
    table.resize(1600, 400);
    EXPECT_EQ(table.horizontalHeader()->length(), table.viewport()->width());
}

// At the narrowest table every title is drawn inside its padded section,
// whole or ending in an ellipsis, never cut at its start.
TEST(AssetsPositionsViewsTest, EveryHeaderTitleFitsItsPaddedSectionAtTheNarrowestTable)
{
    AssetsPositionsTable table;
    table.resize(800, 400);
    table.show();
    const auto *header = qobject_cast<const ElidingHeaderView *>(table.horizontalHeader());
    ASSERT_NE(header, nullptr);
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < AssetsPositionTexts::columnCount; ++column) {
        const QString full = table.model()->headerData(column, Qt::Horizontal).toString();
        const QString shown = header->shownTitle(column);
        SCOPED_TRACE(full.toStdString());
        EXPECT_LE(metrics.horizontalAdvance(shown),
                  header->sectionSize(column) - 2 * AssetsPositionsTable::headerPadding);
        EXPECT_TRUE(shown == full || shown.endsWith(QChar(0x2026)));
        EXPECT_TRUE(full.startsWith(shown.chopped(shown == full ? 0 : 1)));
    }
}

} // namespace
} // namespace tavrin
