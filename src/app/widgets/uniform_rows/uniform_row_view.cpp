/*
 * Shows a model's first column as rows of one height, so a row's place is its number times that
 * height less the scroll offset, with no layout stored. Model changes set the scroll range and
 * then either move the pixels already shown or paint part of the viewport. A removal is measured
 * before the rows go and acted on after. While a batch is alive these effects are only noted, and
 * the end of the last one applies them in order: range, pixel move, painting. Scrolling and
 * removals share one pending lift, so that both reach the pixels as a single move.
 */
#include "app/widgets/uniform_rows/uniform_row_view.h"

#include "candlegraph/renderer/row_bands.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace tavrin {

// The height is at least 1, as row lookups divide by it.
UniformRowView::UniformRowView(int rowHeight, QWidget *parent)
    : QAbstractItemView(parent), rowHeight_(std::max(1, rowHeight)), ground_([] { return QColor(Qt::black); })
{
    // Qt does not clear the viewport before a paint with this set, so paintEvent has to fill its
    // whole region.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
}

// Batches may overlap, so they are counted: one that ends while another is alive applies nothing.
UniformRowView::Batch::Batch(UniformRowView &view) : view_(view) { ++view_.batches_; }

UniformRowView::Batch::~Batch() { view_.endBatch(); }

// A full log of 100 rows of 20 in a view 500 high, scrolled to its end at 1500, drops its first
// row and gains row 99. The range is the same at the end, the pixels move up by 20, and the new
// row's top is 1980 - 1500 = 480, so only the strip from there down is painted.
void UniformRowView::endBatch()
{
    if (--batches_ > 0)
        return;
    const std::optional<int> firstInsert = std::exchange(firstHeldInsert_, std::nullopt);
    const bool whole = std::exchange(wholeHeld_, false);
    // The range may pull the scroll, which takes the rows' lift with it.
    if (std::exchange(rangeHeld_, false))
        updateGeometries();
    // A lift is still here when setting the range did not change the scroll value, as
    // scrollContentsBy then had no call to take it.
    if (const int pending = std::exchange(lift_, 0))
        movePixels(0, -pending);
    if (whole) {
        viewport()->update();
        return;
    }
    if (firstInsert) {
        // Worked out only now, when the scroll offset has settled.
        const int top = *firstInsert * rowHeight_ - verticalOffset();
        if (top < viewport()->height())
            viewport()->update(QRect(0, std::max(0, top), viewport()->width(), viewport()->height()));
    }
}

void UniformRowView::setModel(QAbstractItemModel *model)
{
    // The old model is let go first, or its later removals would still reach this view.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::rowsRemoved, this, nullptr);
    QAbstractItemView::setModel(model);
    // The base class has a virtual method for rows about to go but none for rows gone, so the
    // second half of a removal comes by the signal.
    if (model)
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { rowsRemoved(); });
    updateGeometries();
}

void UniformRowView::setGround(std::function<QColor()> colour)
{
    ground_ = std::move(colour);
    viewport()->update();
}

void UniformRowView::refreshGround()
{
    if (ground_() != painted_)
        viewport()->update();
}

// The margins lie outside the viewport, so row positions still start at 0 within it.
void UniformRowView::setVerticalPadding(int padding) { setViewportMargins(0, padding, 0, padding); }

void UniformRowView::setRowWidth(int width)
{
    if (width == rowWidth_)
        return;
    rowWidth_ = width;
    updateGeometries();
    viewport()->update();
}

int UniformRowView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int UniformRowView::shownWidth() const { return std::max(rowWidth_, viewport()->width()); }

QRect UniformRowView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return {};
    // Row 10 at height 20 with an offset of 150 lies at y = 50. A row out of view still gets its
    // rectangle, above or below the viewport.
    return {-horizontalOffset(), index.row() * rowHeight_ - verticalOffset(), shownWidth(), rowHeight_};
}

void UniformRowView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The scroll bar clamps what it is given to its range, so the targets below may fall short of
    // 0 or past the end.
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    const int top = index.row() * rowHeight_;
    const int height = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        bar->setValue(top);
        break;
    case PositionAtBottom:
        bar->setValue(top + rowHeight_ - height);
        break;
    case PositionAtCenter:
        bar->setValue(top + (rowHeight_ - height) / 2);
        break;
    // Moves no further than needed: with rows of 20 in a view 100 high at offset 0, row 7 ends at
    // 160, so the offset becomes 60. A row wholly in view moves nothing.
    case EnsureVisible:
        if (top < bar->value())
            bar->setValue(top);
        else if (top + rowHeight_ > bar->value() + height)
            bar->setValue(top + rowHeight_ - height);
        break;
    }
}

QModelIndex UniformRowView::indexAt(const QPoint &point) const
{
    // Points above the viewport are turned away before the division, which rounds toward zero and
    // would give -5 at offset 0 as row 0.
    if (!model() || point.y() < 0 || point.x() < 0 || point.x() + horizontalOffset() >= shownWidth())
        return {};
    const int row = (point.y() + verticalOffset()) / rowHeight_;
    return row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void UniformRowView::reset()
{
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

QModelIndex UniformRowView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    if (count == 0)
        return {};
    // With no current row, -1 makes a step down land on row 0, while a step up is sent to the last
    // row. The clamp at the end holds every move within the rows.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // A view lower than one row still pages by one.
    const int page = std::max(1, viewport()->height() / rowHeight_);
    int row = current;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = current < 0 ? count - 1 : current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - page;
        break;
    case MovePageDown:
        row = current + page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return currentIndex();
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

int UniformRowView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int UniformRowView::verticalOffset() const { return verticalScrollBar()->value(); }

bool UniformRowView::isIndexHidden(const QModelIndex &) const { return false; }

std::pair<int, int> UniformRowView::rowsBetween(int top, int bottom) const
{
    // Both heights are inclusive: 0 to 99 at offset 30 with rows of 20 gives rows 1 to 6. An empty
    // model gives a last of -1, below first, so callers must take first > last as no rows.
    const int first = std::max(0, (top + verticalOffset()) / rowHeight_);
    const int last = std::min(rowCount() - 1, (bottom + verticalOffset()) / rowHeight_);
    return {first, last};
}

void UniformRowView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    // A drag upwards or to the left gives a rectangle with negative sizes, hence the normalizing.
    const QRect area = rect.normalized();
    const auto [first, last] = rowsBetween(area.top(), area.bottom());
    QItemSelection selection;
    if (first <= last && area.left() + horizontalOffset() < shownWidth())
        selection.select(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    // An empty selection is passed on too, so a command that clears does so when the area touches
    // no row.
    selectionModel()->select(selection, command);
}

QRegion UniformRowView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const int height = viewport()->height();
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() != rootIndex())
            continue;
        // Only the part in view: a selection of every row of a long log is
        // one band, not a rectangle per row.
        const int top = std::max(range.top() * rowHeight_ - verticalOffset(), 0);
        const int bottom = std::min((range.bottom() + 1) * rowHeight_ - verticalOffset(), height);
        if (top < bottom)
            region += QRect(0, top, viewport()->width(), bottom - top);
    }
    return region;
}

void UniformRowView::updateGeometries()
{
    // The rows may still be changing, so the range waits for endBatch, which calls this again once
    // the count is 0.
    if (batches_ > 0) {
        rangeHeld_ = true;
        return;
    }
    const QSize shown = viewport()->size();
    QScrollBar *vertical = verticalScrollBar();
    vertical->setSingleStep(rowHeight_);
    vertical->setPageStep(shown.height());
    // 100 rows of 20 in a view 500 high scroll from 0 to 1500. If the range shrinks below the
    // current value, the bar pulls the value back and scrollContentsBy runs from within this call,
    // taking any pending lift.
    vertical->setRange(0, std::max(0, rowCount() * rowHeight_ - shown.height()));
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setSingleStep(rowHeight_);
    horizontal->setPageStep(shown.width());
    horizontal->setRange(0, std::max(0, rowWidth_ - shown.width()));
    QAbstractItemView::updateGeometries();
}

// A row of 20 leaving above gives a lift of 20; if the shorter range also pulls the offset from
// 1500 to 1480, dy is 20 and the two cancel, so no pixel moves. The lift is zeroed here so that
// the caller does not apply it again.
void UniformRowView::scrollContentsBy(int dx, int dy) { movePixels(dx, dy - std::exchange(lift_, 0)); }

void UniformRowView::movePixels(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Qt moves the pixels shown only where no widget above covers them, and
    // paints the whole viewport again otherwise: a frame's corners drawn
    // over the view's ends would cost a whole paint for each new row. The
    // band between them moves; the rows beside it are painted.
    const QRect whole = viewport()->rect();
    const QRect band = uncoveredBand();
    // When the band is no taller than the move, none of its pixels would stay in it, so there is
    // nothing to gain from moving it alone.
    if (band == whole || band.height() <= std::abs(dy)) {
        viewport()->scroll(dx, dy);
        return;
    }
    viewport()->scroll(dx, dy, band);
    viewport()->update(QRegion(whole).subtracted(band));
}

QRect UniformRowView::uncoveredBand() const
{
    QRect band = viewport()->rect();
    // Widgets over the viewport may be siblings of it or of any ancestor up to the window, so each
    // level is looked at.
    for (const QWidget *below = viewport(); below && !below->isWindow(); below = below->parentWidget()) {
        const QWidget *parent = below->parentWidget();
        if (!parent)
            break;
        const QPoint origin = viewport()->mapTo(parent, QPoint());
        bool above = false;
        for (const QObject *child : parent->children()) {
            const auto *sibling = qobject_cast<const QWidget *>(child);
            if (!sibling || !sibling->isVisible() || sibling->isWindow())
                continue;
            // Children are listed from the bottom of the stack to the top, so only those after the
            // one on our own path can cover it.
            if (!above) {
                above = sibling == below;
                continue;
            }
            // A sibling with a mask covers only its mask, so a frame masked to its corners does
            // not count as covering the middle.
            const QRegion covers = sibling->mask().isEmpty() ? QRegion(sibling->geometry())
                                                             : sibling->mask().translated(sibling->pos());
            for (const QRect &part : covers.translated(-origin) & band) {
                // The band is cut from the nearer end: in a band from 0 to 99, a part from 90 to
                // 99 leaves 0 to 89, and one from 0 to 9 leaves 10 to 99.
                if (part.center().y() > band.center().y())
                    band.setBottom(part.top() - 1);
                else
                    band.setTop(part.bottom() + 1);
            }
        }
    }
    return band;
}

void UniformRowView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    if (batches_ > 0) {
        // Painted where it lies once the range is set.
        rangeHeld_ = true;
        // Everything from the topmost new row down is painted, so one number serves for several
        // inserts: starts of 8 and then 5 keep 5.
        firstHeldInsert_ = std::min(start, firstHeldInsert_.value_or(start));
        return;
    }
    // The rows below the first new one move down; those above stay.
    const int top = start * rowHeight_ - verticalOffset();
    updateGeometries();
    // Rows added below the view need no paint; for rows added above it the painting starts at the
    // viewport's top.
    if (top < viewport()->height())
        viewport()->update(QRect(0, std::max(0, top), viewport()->width(), viewport()->height()));
}

void UniformRowView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // Cleared first, so that a removal under another parent cannot use the measures of an earlier
    // one.
    leaving_.reset();
    if (parent == rootIndex())
        leaving_.emplace(start * rowHeight_ - verticalOffset(), end - start + 1);
}

void UniformRowView::rowsRemoved()
{
    // Taken once, so each removal acts only on what rowsAboutToBeRemoved noted for it.
    const std::optional<std::pair<int, int>> leaving = std::exchange(leaving_, std::nullopt);
    if (batches_ > 0) {
        rangeHeld_ = true;
        // Rows leaving above the view lift those in view, as one move at
        // the end; anything else, or rows inserted before (whose places
        // this moves), paints the view.
        if (!leaving || firstHeldInsert_)
            wholeHeld_ = true;
        else if (leaving->first + leaving->second * rowHeight_ <= 0)
            lift_ += leaving->second * rowHeight_;
        else if (leaving->first < viewport()->height())
            wholeHeld_ = true;
        return;
    }
    if (!leaving) {
        updateGeometries();
        viewport()->update();
        return;
    }
    // The rows below those that left move up by their height, those above
    // stay: rows leaving above the view (a full log dropping its oldest)
    // move every row in view, which the pixels already shown follow, and
    // only the strip they uncover is painted.
    const auto [top, count] = *leaving;
    const int lift = count * rowHeight_;
    // Above zero means that some leaving row reaches into the view or lies below it. At offset 100
    // with rows of 20, rows 0 and 1 give -100 + 40 = -60 and count as above; row 5 gives 0 + 20
    // and is painted.
    if (top + lift > 0) {
        if (top < viewport()->height())
            viewport()->update(QRect(0, std::max(0, top), viewport()->width(), viewport()->height()));
        updateGeometries();
        return;
    }
    // A shorter range may pull the scroll back as well: the two moves go
    // to the pixels as one (a full log at its end, whose range loses a row
    // here and gains it back with the next, shows the same rows).
    lift_ = lift;
    updateGeometries();
    // Still set when the scroll value stayed where it was: the rows in view have then changed
    // places under the same offset, and the pixels follow.
    if (const int pending = std::exchange(lift_, 0))
        movePixels(0, -pending);
}

void UniformRowView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    {
        // The ground in bands of rows, each filled on this thread (Qt hands
        // a tall fill to its thread pool and waits for it).
        painted_ = ground_();
        const int band = int(rowBandHeight(painter));
        for (const QRect &part : event->region())
            forEachRowBand(part, band, [&](const QRect &rows) { painter.fillRect(rows, painted_); });
    }
    if (!model() || !itemDelegate())
        return;
    const QRect dirty = event->region().boundingRect();
    // Only rows touching the bounds of the dirty region are drawn, so the cost follows the area to
    // paint and not the length of the model.
    const auto [first, last] = rowsBetween(dirty.top(), dirty.bottom());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State common = option.state;
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() && current.isValid();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        // Reset for each row, or the selected and focus flags of one would carry over to the next.
        option.state = common;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}

void UniformRowView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) && lineAt && selectionModel()) {
        QModelIndexList rows = selectionModel()->selectedRows();
        // The selection model gives rows in no promised order, so they are sorted to be copied
        // from top to bottom.
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        QStringList lines;
        for (const QModelIndex &row : rows)
            lines << lineAt(row.row());
        QApplication::clipboard()->setText(lines.join(u'\n'));
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

void UniformRowView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    // The range and page steps depend on the viewport's size.
    updateGeometries();
}

} // namespace tavrin
