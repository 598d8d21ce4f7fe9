#include "app/widgets/uniform_rows/uniform_row_view.h"

#include "support/paint_counts.h"

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Rows that count every index and value asked of them: what a view reads
// is what it lays out or paints.
class CountedRows final : public QAbstractListModel {
public:
    explicit CountedRows(int count) : count_(count) {}

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : count_; }
    QModelIndex index(int row, int column, const QModelIndex &parent) const override
    {
        ++asked;
        return QAbstractListModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++asked;
        if (role == Qt::DisplayRole)
            return u"entry "_s + QString::number(first_ + index.row());
        return {};
    }

    void append()
    {
        beginInsertRows({}, count_, count_);
        ++count_;
        endInsertRows();
    }
    void dropOldest()
    {
        beginRemoveRows({}, 0, 0);
        --count_;
        ++first_;
        endRemoveRows();
    }

    mutable int asked = 0;

private:
    int count_;
    int first_ = 0;
};

// A new row in a long log that follows its end reads at most what painting
// the rows in view reads: nothing lays the ten thousand rows out again. The list stays at its end,
// the selected entry stays selected where it moved, and the viewport paints
// once.
TEST(QuantReplayConsoleViewTest, ARowJoiningTenThousandReadsOnlyTheRowsInViewAndKeepsTheEndAndTheSelection)
{
    constexpr int rowHeight = 21;
    struct Case {
        const char *name;
        std::function<void(CountedRows &)> change;
        int selectedAfter;
    };
    for (const Case &c : {Case{"a row joins the end", [](CountedRows &rows) { rows.append(); }, 9990},
                          Case{"a full log drops its oldest for it",
                               [](CountedRows &rows) {
                                   rows.dropOldest();
                                   rows.append();
                               },
                               9989}}) {
        SCOPED_TRACE(c.name);
        CountedRows rows(10000);
        UniformRowView view(rowHeight);
        view.setModel(&rows);
        view.setItemDelegate(new QStyledItemDelegate(&view));
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setRowWidth(900);
        view.resize(600, 300);
        view.show();
        view.scrollToBottom();
        QApplication::processEvents();
        view.selectionModel()->select(rows.index(9990, 0, {}), QItemSelectionModel::Select);
        QApplication::processEvents();
        const int inView = view.viewport()->height() / rowHeight + 2;
        // What painting every row in view reads.
        rows.asked = 0;
        view.viewport()->repaint();
        const int wholeView = rows.asked;

        test::PaintCounts paints;
        paints.watch(view.viewport());
        rows.asked = 0;
        c.change(rows);
        view.scrollToBottom();
        QApplication::processEvents();

        EXPECT_LE(rows.asked, wholeView + inView) << "rows read for one new row";
        EXPECT_EQ(paints.of(view.viewport()), 1);
        QScrollBar *bar = view.verticalScrollBar();
        EXPECT_EQ(bar->maximum(), rows.rowCount({}) * rowHeight - view.viewport()->height());
        EXPECT_EQ(bar->value(), bar->maximum());
        const QModelIndex newest = rows.index(rows.rowCount({}) - 1, 0, {});
        EXPECT_EQ(view.visualRect(newest).bottom(), view.viewport()->height() - 1);
        EXPECT_EQ(view.indexAt(QPoint(10, view.viewport()->height() - 2)), newest);
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), c.selectedAfter);
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 900 - view.viewport()->width());
    }
}

} // namespace
} // namespace tavrin
