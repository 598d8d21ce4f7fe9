#include "app/widgets/uniform_rows/uniform_row_view.h"

#include "support/paint_counts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <set>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

constexpr int kRowHeight = 20;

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

} // namespace
} // namespace tavrin
