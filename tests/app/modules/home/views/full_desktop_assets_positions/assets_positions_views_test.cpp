#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"
#include "app/widgets/desktop_kit/eliding_header_view.h"

#include "app/utils/clock/virtual_clock.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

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

// The panel is about 107 px high in a 1280 x 800 window: its tiles draw
// tighter rather than scroll their figures under the bottom edge; a panel
// too low even for that scrolls.
TEST(AssetsPositionsViewsTest, AccountTilesDrawTighterInALowPanelBeforeTheyScroll)
{
    struct Case {
        int width;
        int height;
        bool compact;
        bool scrolls;
    };
    for (const Case &c : {Case{850, 160, false, false}, Case{850, 116, false, false}, Case{850, 107, true, false},
                          Case{850, 60, true, true}, Case{600, 200, false, false}, Case{600, 150, true, false},
                          Case{400, 220, true, false}, Case{400, 120, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const AssetsPositionsAccountPanel::TileLayout layout = AssetsPositionsAccountPanel::tileLayout(c.width, c.height);
        EXPECT_EQ(layout.compact, c.compact);
        EXPECT_EQ(layout.height > c.height, c.scrolls);
        ASSERT_EQ(layout.tiles.size(), AssetsPositionsAccountPanel::tileCount);
        EXPECT_LT(layout.heading.bottom(), layout.tiles.first().top());
        EXPECT_LT(layout.tiles.last().bottom(), layout.height);
        for (const QRect &tile : layout.tiles)
            EXPECT_EQ(tile.width(), AssetsPositionsAccountPanel::tileWidth(c.width));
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

// Counts a widget's paints and what they covered.
class Paints : public QObject {
public:
    int count = 0;
    QRegion painted;
    // The display frame of each paint.
    QList<quint64> frames;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            frames.append(Clock::current().displayFrame());
            painted += static_cast<QPaintEvent *>(event)->region();
        }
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

// A table of rows with the same profit, shown and laid out.
void showRows(AssetsPositionsTable &table, VirtualClock &clock, int count)
{
    table.resize(1300, 400);
    std::vector<AssetsPositionRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(positionRow(i, QStringLiteral("+1.00")));
    table.setRows(std::move(rows));
    table.show();
    QCoreApplication::processEvents();
    clock.advanceBy(std::chrono::milliseconds(100));
    QCoreApplication::processEvents();
}

// A big book under a burst of pushes: rows on screen that change within a
// display frame are painted once, in that frame; rows off screen are not
// painted at all.
TEST(AssetsPositionsViewsTest, ChangedRowsPaintOncePerDisplayFrameAndOffScreenRowsNever)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    showRows(table, clock, 200);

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

// A keystroke repaints every row on screen: the table fills its own
// grounds (a stripe on every second row, its ground under the last), so
// the panel it lies on is not painted again beneath it.
TEST(AssetsPositionsViewsTest, ARepaintOfTheRowsFillsTheirGroundsAndPaintsNothingBeneath)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    QWidget panel;
    panel.resize(1300, 400);
    auto *table = new AssetsPositionsTable(&panel);
    table->setGeometry(0, 0, 1300, 400);
    std::vector<AssetsPositionRow> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(positionRow(i, QStringLiteral("+1.00")));
    table->setRows(std::move(rows));
    panel.show();
    QCoreApplication::processEvents();
    clock.advanceBy(std::chrono::milliseconds(100));
    QCoreApplication::processEvents();

    Paints beneath;
    panel.installEventFilter(&beneath);
    table->viewport()->repaint();
    EXPECT_EQ(beneath.count, 0);

    const QImage shown = table->screen()->grabWindow(panel.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = table->viewport()->mapTo(&panel, QPoint(0, 0));
    const AssetsPositionsTable::CellStyle &style = table->cellStyle();
    const qreal ratio = shown.devicePixelRatio();
    // At the rows' left edge, before the first cell's text.
    const auto inkAt = [&](int y) { return QColor(shown.pixel((origin + QPoint(2, y)) * ratio)); };
    EXPECT_EQ(inkAt(table->rowViewportPosition(0) + 2), style.ground);
    EXPECT_EQ(inkAt(table->rowViewportPosition(1) + 2), style.stripe);
    EXPECT_EQ(inkAt(table->rowViewportPosition(2) + 40), style.ground);
    EXPECT_EQ(inkAt(table->rowViewportPosition(3) + 40), style.stripe);
    EXPECT_EQ(inkAt(table->rowViewportPosition(3) + 60), style.ground) << "under the last row";
}

// Cells are drawn from pictures of their texts on the row's ground: a row
// that a search moves from a striped place to a plain one (and back) shows
// its texts on the ground of its new place, with no box of the old one.
TEST(AssetsPositionsViewsTest, ARowMovedByASearchShowsItsTextsOnTheGroundOfItsNewPlace)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    std::vector<AssetsPositionRow> rows;
    for (int i = 0; i < 4; ++i) {
        AssetsPositionRow row = positionRow(i, QStringLiteral("+1.25"));
        row.texts[0] = QStringLiteral("EURUSD%1").arg(i);
        row.texts[3] = QStringLiteral("1.0850%1").arg(i);
        rows.push_back(std::move(row));
    }
    table.resize(1300, 400);
    table.setRows(std::move(rows));
    table.show();
    QCoreApplication::processEvents();
    const AssetsPositionsTable::CellStyle &style = table.cellStyle();
    const auto grounds = [&](int row) {
        const QImage shown = table.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shown.devicePixelRatio();
        // Right of the first cell's logo, a tile of its own colour.
        const int logoEnd = 40;
        const QRect band(QPoint(logoEnd, table.rowViewportPosition(row)) * ratio,
                         QSize(table.viewport()->width() - logoEnd, AssetsPositionsTable::rowHeight) * ratio);
        struct Count {
            int stripe = 0, ground = 0, other = 0;
        } count;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                (pixel == style.stripe.rgb() ? count.stripe : pixel == style.ground.rgb() ? count.ground : count.other)++;
            }
        }
        return count;
    };
    // Each row drawn once in its first place.
    EXPECT_EQ(grounds(0).stripe, 0);
    EXPECT_EQ(grounds(1).ground, 0);

    // The shown keys' numbers: 1 and 2 change their grounds, then all come
    // back, then 2 and 3 change theirs.
    for (const QString &shown : {QStringLiteral("12"), QStringLiteral("0123"), QStringLiteral("23")}) {
        SCOPED_TRACE(shown.toStdString());
        table.setFilter([shown](const AssetsPositionRow &row) { return shown.contains(row.key.back()); });
        QCoreApplication::processEvents();
        ASSERT_EQ(table.rows().rowCount(), shown.size());
        for (int row = 0; row < table.rows().rowCount(); ++row) {
            SCOPED_TRACE(row);
            const auto count = grounds(row);
            EXPECT_EQ(row % 2 == 1 ? count.ground : count.stripe, 0) << "a box of the other ground";
            EXPECT_GT(count.other, 100) << "the row's texts";
        }
    }
}

// Qt paints the table on its own too (a layout, a window uncovered when a
// notice closes): that paint is its frame's one, and a push that lands in
// the same frame is painted at the next, once.
TEST(AssetsPositionsViewsTest, AToolkitPaintIsItsFramesOnePaintAndAPushWaitsForTheNext)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    showRows(table, clock, 20);
    const auto advanceFrames = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
        }
    };
    advanceFrames(20);
    Paints paints;
    table.viewport()->installEventFilter(&paints);
    // Qt paints the whole table at the start of a frame; the push is
    // reported within it.
    const Timer uncovered = Clock::current().atNextFrame([&] {
        table.viewport()->update();
        QCoreApplication::processEvents();
    });
    table.updateRow(positionRow(2, QStringLiteral("+2.50")));
    advanceFrames(30);
    ASSERT_FALSE(paints.frames.isEmpty());
    EXPECT_EQ(paints.painted.boundingRect(), table.viewport()->rect());
    EXPECT_GE(paints.count, 2) << "the push was painted";
    for (qsizetype i = 1; i < paints.frames.size(); ++i)
        EXPECT_NE(paints.frames.at(i), paints.frames.at(i - 1)) << "paint " << i;
    const QImage shown = table.screen()->grabWindow(table.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == whole) << "what shows is a whole repaint";
}

// A pushed profit repaints its cell alone; a row that changed otherwise in
// the same frame, before or after a push, repaints whole, and so do the
// rows a filter puts in others' places. What shows is then what a repaint
// of the whole table shows.
TEST(AssetsPositionsViewsTest, APushedProfitRepaintsItsCellAndOtherChangesTheirWholeRow)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    showRows(table, clock, 20);
    const auto settle = [&] {
        for (int frame = 0; frame < 20; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
        }
    };
    settle();
    const auto rowRect = [&](int row) {
        return QRect(0, table.rowViewportPosition(row), table.viewport()->width(), AssetsPositionsTable::rowHeight);
    };
    const auto profitCell = [&](int row) {
        return table.visualRect(table.rows().index(row, AssetsPositionTexts::profitColumn));
    };
    Paints paints;
    table.viewport()->installEventFilter(&paints);

    table.updateRow(positionRow(2, QStringLiteral("+2.50")));
    settle();
    EXPECT_FALSE(paints.painted.isEmpty());
    EXPECT_EQ(paints.painted - profitCell(2), QRegion()) << "only the profit cell";

    const struct {
        const char *name;
        bool pushFirst;
        const char *ticker;
    } cases[] = {{"a push, then another change", true, "GBPUSD"}, {"another change, then a push", false, "USDJPY"}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        paints.painted = QRegion();
        AssetsPositionRow renamed = positionRow(3, QStringLiteral("+4.00"));
        renamed.texts[0] = QString::fromLatin1(each.ticker);
        if (each.pushFirst)
            table.updateRow(positionRow(3, QStringLiteral("+3.00")));
        table.updateRow(renamed);
        if (!each.pushFirst)
            table.updateRow([&] {
                AssetsPositionRow pushed = renamed;
                pushed.texts[AssetsPositionTexts::profitColumn] = QStringLiteral("+5.00");
                return pushed;
            }());
        settle();
        EXPECT_EQ(QRegion(rowRect(3)) - paints.painted, QRegion()) << "the whole row";
    }

    const QImage shown = table.screen()->grabWindow(table.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), whole.size());
    EXPECT_TRUE(shown == whole) << "what shows is a whole repaint";

    // The second row shows another position under each filter, in place.
    table.setFilter([](const AssetsPositionRow &row) { return row.key != QStringLiteral("O1"); });
    settle();
    paints.painted = QRegion();
    table.setFilter([](const AssetsPositionRow &row) { return row.key != QStringLiteral("O2"); });
    settle();
    EXPECT_EQ(QRegion(rowRect(1)) - paints.painted, QRegion()) << "the row a filter put in another's place";
}

// A keystroke's filter takes rows away and moves others into their
// places: the view shows them in one paint of the whole, not a paint of
// the moved rows and then another once Qt lays the rows out.
// The cells a paint's region touches go to the delegate, each once, and
// no other: a pushed cell, a scrolled table, the empty space below the rows.
TEST(AssetsPositionsViewsTest, APaintDrawsExactlyTheCellsItsRegionTouches)
{
    class Cells : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        mutable QList<std::pair<int, int>> painted;
        void paint(QPainter *, const QStyleOptionViewItem &option, const QModelIndex &index) const override
        {
            painted.append({index.row(), index.column()});
            EXPECT_EQ(option.rect.height(), AssetsPositionsTable::rowHeight);
        }
    };
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    showRows(table, clock, 30);
    table.resize(800, 400); // narrower than its columns: it scrolls sideways
    auto *cells = new Cells(&table);
    table.setItemDelegate(cells);
    // What earlier changes left to paint is painted first: the region
    // asked for is then the paint's whole region.
    const auto paintOf = [&](const QRegion &region) {
        QCoreApplication::processEvents();
        cells->painted.clear();
        table.viewport()->repaint(region);
        QList<std::pair<int, int>> painted = cells->painted;
        std::sort(painted.begin(), painted.end());
        return painted;
    };
    const int profit = AssetsPositionTexts::profitColumn;
    const QRect cell = table.visualRect(table.rows().index(2, profit));
    using Cells_ = QList<std::pair<int, int>>;
    EXPECT_EQ(paintOf(cell.adjusted(2, 2, -2, -2)), (Cells_{{2, profit}}));
    // Two cells apart in one paint: their bounding box's others are not drawn.
    const QRect far = table.visualRect(table.rows().index(5, 0));
    EXPECT_EQ(paintOf(QRegion(cell.adjusted(2, 2, -2, -2)) + far.adjusted(2, 2, -2, -2)),
              (Cells_{{2, profit}, {5, 0}}));
    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    table.verticalScrollBar()->setValue(3 * AssetsPositionsTable::rowHeight);
    const QPoint corner(table.viewport()->width() - 3, 3);
    EXPECT_EQ(paintOf(QRect(corner, QSize(1, 1))), (Cells_{{3, AssetsPositionTexts::columnCount - 1}}));
    table.setFilter([](const AssetsPositionRow &row) { return row.key == QStringLiteral("O29"); });
    table.verticalScrollBar()->setValue(0);
    EXPECT_EQ(paintOf(QRect(0, AssetsPositionsTable::rowHeight + 5, table.viewport()->width(), 20)), Cells_{});
}

TEST(AssetsPositionsViewsTest, ANewFilterShowsItsRowsInOnePaint)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    showRows(table, clock, 20);
    const auto settle = [&] {
        for (int frame = 0; frame < 10; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
        }
    };
    settle();
    Paints paints;
    table.viewport()->installEventFilter(&paints);
    table.setFilter([](const AssetsPositionRow &row) { return row.key != QStringLiteral("O1"); });
    settle();
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(QRegion(table.viewport()->rect()) - paints.painted, QRegion());
    EXPECT_EQ(table.rows().rowAt(1).key, QStringLiteral("O2"));

    // A filter that changes nothing paints nothing.
    paints.count = 0;
    table.setFilter([](const AssetsPositionRow &row) { return row.key != QStringLiteral("O1"); });
    settle();
    EXPECT_EQ(paints.count, 0);
}

// Which rows of a book show under a run of filters: the shown rows are
// always the passing rows of all in their order, the view follows without
// a reset, Qt's model checks hold, and each shown row is the row all rows
// hold (never built again).
TEST(AssetsPositionsViewsTest, AFilterShowsThePassingRowsInOrderWithoutAResetOrNewRows)
{
    static QStringList problems;
    problems.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.modeltest"))
            problems << text;
    });
    {
        AssetsPositionsTable table;
        table.resize(1300, 400);
        std::vector<AssetsPositionRow> rows;
        for (int i = 0; i < 40; ++i)
            rows.push_back(positionRow(i, QStringLiteral("+%1.00").arg(i)));
        table.setRows(std::move(rows));
        table.show();
        QAbstractItemModelTester tester(&table.rows(), QAbstractItemModelTester::FailureReportingMode::Warning);
        int resets = 0;
        QObject::connect(&table.rows(), &QAbstractItemModel::modelAboutToBeReset, [&] { ++resets; });

        using Pass = std::function<bool(int)>;
        const struct Case {
            const char *name;
            Pass pass;
        } cases[] = {
            {"all", [](int) { return true; }},
            {"narrow to a few", [](int i) { return i % 10 == 3; }},
            {"widen back, interleaved", [](int i) { return i % 2 == 1; }},
            {"disjoint", [](int i) { return i % 2 == 0; }},
            {"none", [](int) { return false; }},
            {"one at the end", [](int i) { return i == 39; }},
            {"the first half", [](int i) { return i < 20; }},
            {"the second half", [](int i) { return i >= 20; }},
            {"a gap in the middle", [](int i) { return i < 5 || i > 30; }},
            {"all again", [](int) { return true; }},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            table.setFilter([&c](const AssetsPositionRow &row) { return c.pass(row.key.mid(1).toInt()); });
            QStringList expected;
            for (int i = 0; i < 40; ++i) {
                if (c.pass(i))
                    expected << QStringLiteral("O%1").arg(i);
            }
            QStringList shown;
            QStringList profits;
            for (int row = 0; row < table.rows().rowCount(); ++row) {
                shown << table.rows().rowAt(row).key;
                profits << table.model()->index(row, AssetsPositionTexts::profitColumn).data().toString();
                EXPECT_EQ(table.rows().rowAt(row).position.get(), table.allRows().find(shown.last())->position.get());
            }
            EXPECT_EQ(shown, expected);
            for (qsizetype row = 0; row < shown.size(); ++row)
                EXPECT_EQ(profits.at(row), QStringLiteral("+%1.00").arg(shown.at(row).mid(1)));
            EXPECT_EQ(table.verticalHeader()->count(), expected.size());
            for (int i = 0; i < 40; ++i) {
                const QString key = QStringLiteral("O%1").arg(i);
                EXPECT_EQ(table.rows().rowOf(key), expected.indexOf(key)) << i;
                EXPECT_EQ(table.rows().find(key) != nullptr, expected.contains(key)) << i;
            }
        }
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(table.allRows().rowCount(), 40);
        // A new book is one reset, shown through the filter of now.
        table.setFilter([](const AssetsPositionRow &row) { return row.key.endsWith(QLatin1Char('1')); });
        table.setRows({positionRow(1, QStringLiteral("+1.00")), positionRow(2, QStringLiteral("+2.00")),
                       positionRow(11, QStringLiteral("+3.00"))});
        EXPECT_EQ(resets, 1);
        ASSERT_EQ(table.rows().rowCount(), 2);
        EXPECT_EQ(table.rows().rowAt(1).key, QStringLiteral("O11"));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Pushes while filtered: a shown row changes in its shown place, a hidden
// row changes too and shows its new profit when the filter brings it
// back.
TEST(AssetsPositionsViewsTest, PushesWhileFilteredReachShownAndHiddenRows)
{
    VirtualClock clock;
    Clock::Override useClock(clock);
    AssetsPositionsTable table;
    table.resize(1300, 400);
    std::vector<AssetsPositionRow> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(positionRow(i, QStringLiteral("+1.00")));
    table.setRows(std::move(rows));
    table.show();
    table.setFilter([](const AssetsPositionRow &row) { return row.key.mid(1).toInt() >= 5; });
    QList<int> changed;
    QObject::connect(&table.rows(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                             changed << row;
                     });
    const auto frame = [&] {
        clock.advanceBy(std::chrono::milliseconds(48));
        QCoreApplication::processEvents();
    };
    table.updateRow(positionRow(2, QStringLiteral("+2.00")));
    frame();
    EXPECT_TRUE(changed.isEmpty()) << "O2 is hidden";
    table.updateRow(positionRow(7, QStringLiteral("+7.00")));
    frame();
    EXPECT_EQ(changed, QList<int>{2}) << "O7 shows third";
    EXPECT_EQ(table.model()->index(2, AssetsPositionTexts::profitColumn).data().toString(), QStringLiteral("+7.00"));
    table.setFilter({});
    EXPECT_EQ(table.rows().rowAt(2).texts[AssetsPositionTexts::profitColumn], QStringLiteral("+2.00"));
    EXPECT_EQ(table.model()->index(2, AssetsPositionTexts::profitColumn).data().toString(), QStringLiteral("+2.00"));
    EXPECT_EQ(table.model()->index(7, AssetsPositionTexts::profitColumn).data().toString(), QStringLiteral("+7.00"));
}

} // namespace
} // namespace tavrin
