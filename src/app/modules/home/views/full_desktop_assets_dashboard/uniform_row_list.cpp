/*
 * Lays out, scrolls and paints rows by arithmetic on the row number, with the vertical scroll
 * bar's value in pixels as the one offset. Model resets, insertions and removals all end in
 * rowsChanged, which sets the scroll range anew and repaints the viewport. The item delegate draws
 * the rows; the cursor and selection overrides change nothing, so cursor keys leave the current
 * row as it is.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/uniform_row_list.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tavrin {

UniformRowList::UniformRowList(int rowHeight, QWidget *parent) : QAbstractItemView(parent), rowHeight_(rowHeight)
{
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void UniformRowList::setBackground(std::function<QColor()> colour)
{
    background_ = std::move(colour);
    // Qt does not clear an opaque viewport before a paint, so the flag holds only while there is a
    // background for paintEvent to fill the exposed area with.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, bool(background_));
    viewport()->update();
}

void UniformRowList::setModel(QAbstractItemModel *model)
{
    // A replaced model that lives on would otherwise still trigger a new layout here. The
    // connection is needed at all because the view's own virtual hook for removals runs before the
    // rows are gone, while rowsRemoved comes when rowCount is already the new number.
    if (removed_)
        disconnect(removed_);
    QAbstractItemView::setModel(model);
    if (model)
        removed_ = connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { rowsChanged(); });
    rowsChanged();
}

QRect UniformRowList::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    // Row 5 of height 20 with the bar at 30 lies at y 70.
    return QRect(0, index.row() * rowHeight_ - verticalOffset(), viewport()->width(), rowHeight_);
}

void UniformRowList::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    const int top = index.row() * rowHeight_;
    const int height = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    int value = bar->value();
    switch (hint) {
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = top + rowHeight_ - height;
        break;
    case PositionAtCenter:
        value = top + rowHeight_ / 2 - height / 2;
        break;
    case EnsureVisible:
        if (top < value)
            value = top;
        else if (top + rowHeight_ > value + height)
            value = top + rowHeight_ - height;
        break;
    }
    // The bar clamps targets outside its range, such as the negative one that the first row gives
    // for PositionAtBottom.
    bar->setValue(value);
}

QModelIndex UniformRowList::indexAt(const QPoint &point) const
{
    if (!model() || point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0)
        return {};
    const int row = (point.y() + verticalOffset()) / rowHeight_;
    // A short list leaves empty space below its last row, and a point there yields an invalid
    // index.
    return row < model()->rowCount(rootIndex()) ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

QModelIndex UniformRowList::moveCursor(CursorAction, Qt::KeyboardModifiers) { return currentIndex(); }

int UniformRowList::horizontalOffset() const { return 0; }

int UniformRowList::verticalOffset() const { return verticalScrollBar()->value(); }

bool UniformRowList::isIndexHidden(const QModelIndex &) const { return false; }

void UniformRowList::setSelection(const QRect &, QItemSelectionModel::SelectionFlags) {}

QRegion UniformRowList::visualRegionForSelection(const QItemSelection &) const { return {}; }

void UniformRowList::updateGeometries()
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int height = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    bar->setSingleStep(rowHeight_);
    bar->setPageStep(height);
    // Ten rows of 20 in a viewport 150 high scroll from 0 to 50; rows that all fit give 0 to 0.
    bar->setRange(0, std::max(0, rows * rowHeight_ - height));
    QAbstractItemView::updateGeometries();
}

void UniformRowList::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    if (background_)
        painter.fillRect(area, background_());
    if (!model() || !itemDelegate())
        return;
    const int offset = verticalOffset();
    const int rows = model()->rowCount(rootIndex());
    // With rows 20 high, an offset of 50 and an exposed area from y 0 to 99, rows 2 to 7 are
    // painted. An empty model makes last -1, so the loop does not run.
    const int first = std::max(0, (area.top() + offset) / rowHeight_);
    const int last = std::min(rows - 1, (area.bottom() + offset) / rowHeight_);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = QRect(0, row * rowHeight_ - offset, viewport()->width(), rowHeight_);
        itemDelegate()->paint(&painter, option, index);
    }
}

void UniformRowList::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    rowsChanged();
}

void UniformRowList::reset()
{
    QAbstractItemView::reset();
    rowsChanged();
}

void UniformRowList::rowsChanged()
{
    updateGeometries();
    viewport()->update();
}

} // namespace tavrin
