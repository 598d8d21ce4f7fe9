#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"
#include "app/widgets/desktop_kit/eliding_header_view.h"

#include "app/utils/clock/virtual_clock.h"

#include <QCoreApplication>
#include <QEvent>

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

// Counts a widget's paints.
class Paints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

AssetsPositionRow positionRow(int i, const QString &profit)
{
    AssetsPositionRow row;
    row.key = QStringLiteral("O%1").arg(i);
    OrderItemDTO position;
    position.orderId = OrderId(row.key);
    row.position = std::make_shared<const OrderItemDTO>(position);
    row.texts[0] = QStringLiteral("EURUSD");
    row.texts[AssetsPositionTexts::profitColumn] = profit;
    return row;
}

// A big book under a burst of pushes: rows on screen that change within a
// display frame are painted once, in that frame; rows off screen are not
// painted at all.
TEST(AssetsPositionsViewsTest, ChangedRowsPaintOncePerDisplayFrameAndOffScreenRowsNever)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    table.resize(1300, 400);
    std::vector<AssetsPositionRow> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(positionRow(i, QStringLiteral("+1.00")));
    table.setRows(std::move(rows));
    table.show();
    QCoreApplication::processEvents();
    clock.advanceBy(std::chrono::milliseconds(100));
    QCoreApplication::processEvents();

    Paints paints;
    table.viewport()->installEventFilter(&paints);
    // Off screen: the last rows.
    for (int i = 150; i < 200; ++i)
        table.updateRow(positionRow(i, QStringLiteral("+2.00")));
    clock.advanceBy(std::chrono::milliseconds(48));
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 0);

    // On screen, within one frame: the model reports them together at its
    // frame and the rolls step on theirs; each frame paints at most once.
    for (int i = 0; i < 5; ++i)
        table.updateRow(positionRow(i, QStringLiteral("+3.00")));
    int frames = 0;
    for (; frames < 30; ++frames) {
        const int before = paints.count;
        clock.advanceBy(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
        EXPECT_LE(paints.count - before, 1) << "frame " << frames;
    }
    EXPECT_GE(paints.count, 2) << "the change and the roll's steps were painted";
    EXPECT_EQ(table.rows().rowAt(0).texts[AssetsPositionTexts::profitColumn], QStringLiteral("+3.00"));
    EXPECT_FALSE(table.rolls().isRolling(QStringLiteral("O0")));
}

} // namespace
} // namespace tavrin
