/*
 * Breaks items into rows. One routine, arrange(), does the walk both for measuring and for
 * placing, so the height reported for a width matches the rows that setGeometry() lays out. The
 * layout owns its items until takeAt() hands one out.
 */
#include "app/widgets/containers/wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace tavrin {

WrapLayout::WrapLayout(int horizontalSpacing, int verticalSpacing, QWidget *parent)
    : QLayout(parent), horizontal_(horizontalSpacing), vertical_(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    qDeleteAll(items_);
}

void WrapLayout::addItem(QLayoutItem *item)
{
    items_.append(item);
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    // Qt empties a layout by taking items until it gets null, so an index out of range is an
    // expected call.
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::minimumSize() const
{
    // Rows can break between items, so the widest and the tallest item set the minimum.
    QSize size;
    for (const QLayoutItem *item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrapLayout::sizeHint() const
{
    // One row of everything: what the items would like.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : items_) {
        width += item->sizeHint().width() + (width > 0 ? horizontal_ : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Placed {
        QLayoutItem *item;
        int x;
        QSize size;
    };
    QList<Placed> row;
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    // An item aligned to the bottom sits on the row's baseline of boxes, as
    // a button beside labelled fields does; the others hang from the top.
    const auto place = [&] {
        // Placing waits until the row is complete, since a bottom-aligned item needs the final row
        // height: 30 high in a row of 50, it drops by 20.
        if (apply)
            for (const Placed &placed : row) {
                const int drop = placed.item->alignment() & Qt::AlignBottom ? rowHeight - placed.size.height() : 0;
                placed.item->setGeometry(QRect(QPoint(placed.x, y + drop), placed.size));
            }
        row.clear();
    };
    for (QLayoutItem *item : items_) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        const int width = std::min(hint.width(), area.width());
        // The first item of a row never wraps, so no empty row arises. With spacing 8 and width
        // 100, items of 40 and 50 end at 98 and share a row; a third of 30 would start at 106 and
        // moves down. right() is x + width - 1, hence the + 1.
        if (x > area.x() && x + width > area.right() + 1) {
            place();
            x = area.x();
            y += rowHeight + vertical_;
            rowHeight = 0;
        }
        row.append({item, x, QSize(width, hint.height())});
        x += width + horizontal_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    place();
    const QMargins m = contentsMargins();
    return y + rowHeight - rect.y() + m.bottom();
}

} // namespace tavrin
