#include "app/widgets/uniform_rows/uniform_row_view.h"

#include "support/paint_counts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

constexpr int kRowHeight = 20;
constexpr int kCoveredCorner = 8;

// Remembers the rows it was asked to paint as selected.
class MarkedRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (option.state & QStyle::State_Selected)
            marked.insert(index.row());
    }

    mutable std::set<int> marked;
};

QPoint rowCentre(int row) { return {40, row * kRowHeight + kRowHeight / 2}; }

// A list without selection (the records) takes no selection from clicks or
// keys, paints no row as selected and leaves the clipboard alone; one with it
// (the run log) selects a range, walks its rows by the keyboard within their
// bounds, and copies the selected rows' lines top to bottom.
TEST(UniformRowViewTest, ClicksKeysAndCopySelectOnlyWhereTheViewHasSelection)
{
    struct Case {
        const char *name;
        QAbstractItemView::SelectionMode mode;
        std::set<int> selected;
        QString copied;
    };
    for (const Case &c : {Case{"no selection", QAbstractItemView::NoSelection, {}, u"before"_s},
                          Case{"extended selection", QAbstractItemView::ExtendedSelection, {1, 2, 3},
                               u"line 1\nline 2\nline 3"_s}}) {
        SCOPED_TRACE(c.name);
        QStandardItemModel rows(12, 1);
        UniformRowView view(kRowHeight);
        view.setModel(&rows);
        auto *delegate = new MarkedRows(&view);
        view.setItemDelegate(delegate);
        view.setSelectionMode(c.mode);
        if (c.mode != QAbstractItemView::NoSelection)
            view.lineAt = [](int row) { return u"line "_s + QString::number(row); };
        view.resize(300, 5 * kRowHeight + 2 * view.frameWidth());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QApplication::clipboard()->setText(u"before"_s);

        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rowCentre(3));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(1));
        // Copy the range before the keys move away from it.
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        delegate->marked.clear();
        view.viewport()->repaint();

        std::set<int> selected;
        for (const QModelIndex &row : view.selectionModel()->selectedRows())
            selected.insert(row.row());
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
        if (c.selected.empty())
            EXPECT_TRUE(delegate->marked.empty());
        else
            EXPECT_TRUE(std::includes(delegate->marked.begin(), delegate->marked.end(), c.selected.begin(),
                                      c.selected.end()));

        if (c.mode == QAbstractItemView::NoSelection)
            continue;
        QTest::keyClick(&view, Qt::Key_End);
        EXPECT_EQ(view.currentIndex().row(), 11);
        QTest::keyClick(&view, Qt::Key_PageDown);
        EXPECT_EQ(view.currentIndex().row(), 11) << "a page past the last row stays on it";
        QTest::keyClick(&view, Qt::Key_PageUp);
        EXPECT_EQ(view.currentIndex().row(), 6);
        EXPECT_EQ(view.verticalScrollBar()->value(), 6 * kRowHeight);
        QTest::keyClick(&view, Qt::Key_Home);
        EXPECT_EQ(view.currentIndex().row(), 0);
        EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    }
}

// The ground is asked its colour at each paint; a refresh repaints only once
// that colour is no longer the one on screen (a scheme announced twice costs
// no second paint).
TEST(UniformRowViewTest, TheGroundIsItsColourAtEachPaintAndARefreshRepaintsOnlyANewColour)
{
    QStandardItemModel rows(0, 1);
    UniformRowView view(kRowHeight);
    view.setModel(&rows);
    QColor ground = Qt::darkBlue;
    view.setGround([&] { return ground; });
    view.resize(200, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    const auto shown = [&] { return view.viewport()->grab().toImage().pixelColor(10, 10); };
    EXPECT_EQ(shown(), ground);

    test::PaintCounts paints;
    paints.watch(view.viewport());
    view.refreshGround();
    QApplication::processEvents();
    EXPECT_EQ(paints.of(view.viewport()), 0);

    ground = Qt::darkGreen;
    view.refreshGround();
    QApplication::processEvents();
    EXPECT_EQ(paints.of(view.viewport()), 1);
    EXPECT_EQ(shown(), ground);
}


// Rows that leave move the rows below them up. When they leave above the
// view (a full log dropping its oldest while it follows its end), the rows
// in view all move: the pixels shown move with them and only the strip
// they uncover is painted, with the rows beside corners a widget above
// covers (where Qt moves no pixels); rows leaving in view repaint from
// there down.
// Either way the window then shows what a view built on the rows now
// there shows. Taken as one batch, the same rows are painted, the range is
// set once, and a full log's, ending where it was, not at all.
TEST(UniformRowViewTest, RowsLeavingAboveTheViewMoveThePixelsShownAndPaintOnlyTheStripUncovered)
{
    constexpr int width = 240;
    constexpr int shownRows = 8;
    constexpr int total = 40;
    // Paints each row's own text on a shade of its own.
    const auto build = [](QStandardItemModel &rows, int from, int count) {
        for (int row = 0; row < count; ++row) {
            auto *item = new QStandardItem(u"row "_s + QString::number(from + row));
            item->setBackground(QColor::fromHsv((from + row) * 37 % 360, 90, 200));
            rows.appendRow(item);
        }
    };
    const auto shown = [](QWidget &host) {
        return host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // A view over the rows in a window of its own, shown, at the scroll.
    // It stands away from the pointer, which rests at the window's corner
    // (a row under it repaints as the rows move), and has no current row
    // to draw or to follow when its row leaves.
    // With covered corners, a widget above it draws over its bottom
    // corners, as a panel frame's rounded outline does.
    const auto shownView = [&](QWidget &host, QAbstractItemModel &rows, int scroll, bool cornersCovered) {
        host.resize(width, 30 + shownRows * kRowHeight);
        auto *view = new UniformRowView(kRowHeight, &host);
        view->setFrameShape(QFrame::NoFrame);
        view->setFocusPolicy(Qt::NoFocus);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setModel(&rows);
        view->setItemDelegate(new QStyledItemDelegate(view));
        view->setGeometry(host.rect().adjusted(0, 30, 0, 0));
        if (cornersCovered) {
            auto *corners = new QWidget(&host);
            corners->setGeometry(view->geometry());
            corners->setAutoFillBackground(true);
            QPalette red = corners->palette();
            red.setColor(QPalette::Window, Qt::red);
            corners->setPalette(red);
            const int side = kCoveredCorner;
            corners->setMask(QRegion(0, corners->height() - side, side, side)
                             + QRegion(corners->width() - side, corners->height() - side, side, side));
        }
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        view->verticalScrollBar()->setValue(scroll);
        QApplication::processEvents();
        return view;
    };
    struct Case {
        const char *name;
        // The scroll before, from the top of the rows.
        int scroll;
        int removedFrom;
        int removedCount;
        bool followEnd;
        // The band of the viewport painted, in rows from its top.
        int paintedFromRow;
        int paintedRows;
        bool cornersCovered = false;
        // The removal and the rows joining taken as one batch: the scroll
        // range is set once, and a full log's stays where it was.
        bool batched = false;
    };
    for (const Case &c : {
             Case{"the oldest leaves and one joins, following the end", (total - shownRows) * kRowHeight, 0, 1, true,
                  shownRows - 1, 1},
             Case{"three leave far above, the view stays where it was", 20 * kRowHeight, 2, 3, false, shownRows - 3, 3},
             Case{"the oldest leaves and one joins under covered corners, following the end",
                  (total - shownRows) * kRowHeight, 0, 1, true, shownRows - 1, 1, true},
             Case{"three leave far above under covered corners", 20 * kRowHeight, 2, 3, false, shownRows - 3, 3, true},
             Case{"one leaves in view", 20 * kRowHeight, 23, 1, false, 3, shownRows - 3},
             Case{"one leaves below the view", 0, 30, 1, false, 0, 0},
             Case{"in one batch, the oldest leaves and one joins, following the end",
                  (total - shownRows) * kRowHeight, 0, 1, true, shownRows - 1, 1, false, true},
             Case{"in one batch, under covered corners, the oldest leaves and one joins, following the end",
                  (total - shownRows) * kRowHeight, 0, 1, true, shownRows - 1, 1, true, true},
             Case{"in one batch, three leave far above", 20 * kRowHeight, 2, 3, false, shownRows - 3, 3, false, true},
         }) {
        SCOPED_TRACE(c.name);
        QStandardItemModel rows(0, 1);
        build(rows, 0, total);
        QWidget host;
        UniformRowView &view = *shownView(host, rows, c.scroll, c.cornersCovered);
        view.viewport()->repaint();

        test::PaintedRegions painted(view.viewport());
        QSignalSpy ranges(view.verticalScrollBar(), &QScrollBar::rangeChanged);
        {
            std::optional<UniformRowView::Batch> batch;
            if (c.batched)
                batch.emplace(view);
            rows.removeRows(c.removedFrom, c.removedCount);
            if (c.followEnd)
                build(rows, total, c.removedCount);
        }
        if (c.followEnd)
            view.scrollToBottom();
        if (c.batched) {
            EXPECT_EQ(ranges.count(), c.followEnd ? 0 : 1);
        }
        QApplication::processEvents();
        // The rows beside covered corners are painted with the strip, but
        // for the corners themselves.
        const int beside = c.cornersCovered ? kCoveredCorner : 0;
        const int height = shownRows * kRowHeight;
        const QRegion corners = QRegion(0, height - beside, beside, beside)
                                + QRegion(width - beside, height - beside, beside, beside);
        const QRegion wanted = c.paintedRows == 0 ? QRegion()
                                                  : QRegion(0, c.paintedFromRow * kRowHeight - beside, width,
                                                            c.paintedRows * kRowHeight + beside)
                                                        .subtracted(corners);
        EXPECT_EQ(painted.painted, wanted);

        QStandardItemModel now(0, 1);
        for (int row = 0; row < rows.rowCount(); ++row)
            now.appendRow(rows.item(row)->clone());
        QWidget freshHost;
        shownView(freshHost, now, view.verticalScrollBar()->value(), c.cornersCovered);
        EXPECT_EQ(shown(host), shown(freshHost));
    }
}

} // namespace
} // namespace tavrin
