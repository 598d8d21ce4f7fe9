/*
 * Keeps the column labels on a strip inside a window that clips it, so the strip can be wider than
 * the header and slide sideways. The table either calls place() to follow its scrolled rows or
 * fill() to spread the labels over the header. Both end in pinLast(), which holds the last label
 * at the visible edge when pinning is on.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_table_header.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tavrin {

PositionTableHeader::PositionTableHeader(QWidget *parent)
    : QWidget(parent), window_(new QWidget(this)), strip_(new QWidget(window_))
{
    setFixedHeight(headerHeight);
    auto *row = new QHBoxLayout(strip_);
    PositionOrderRow::setUpCellRow(row);
    strip_->installEventFilter(this);
}

void PositionTableHeader::setColumns(const QList<PositionTableColumn> &columns)
{
    QLayout *layout = strip_->layout();
    // The layout itself is kept with the margins and gaps it shares with the rows; only its labels
    // are replaced.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    labels_.clear();
    auto *row = static_cast<QHBoxLayout *>(layout);
    for (const PositionTableColumn &column : columns) {
        auto *label = new TableLabel(column.label, column.alignEnd);
        // An ignored width hint lets the weights alone share out the strip, down to the minimums
        // that setColumnWidths() sets.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        labels_.append(label);
        row->addWidget(label, column.weight);
    }
}

QList<int> PositionTableHeader::naturalWidths() const
{
    QList<int> widths;
    for (const TableLabel *label : labels_)
        widths.append(label->sizeHint().width());
    return widths;
}

void PositionTableHeader::setColumnWidths(const QList<int> &minimums)
{
    // A column without an entry gets 0, so an empty list lifts every limit.
    for (qsizetype i = 0; i < labels_.size(); ++i)
        labels_[i]->setMinimumWidth(i < minimums.size() ? minimums[i] : 0);
}

// With an offset of 100 and a visible width of 600, the strip starts at -100 and the pinned end is
// 700, counted from the strip's own left edge.
void PositionTableHeader::place(int visibleWidth, int stripWidth, int offset)
{
    filling_ = false;
    window_->setGeometry(0, 0, std::min(visibleWidth, width()), headerHeight);
    strip_->setGeometry(-offset, 0, stripWidth, headerHeight);
    pinnedEnd_ = pinsLast_ ? offset + visibleWidth : -1;
    pinLast();
}

// Switching pinning off works at once; switching it on takes effect with the next place(), which
// computes the end.
void PositionTableHeader::setPinsLastColumn(bool pins)
{
    pinsLast_ = pins;
    if (!pins)
        pinnedEnd_ = -1;
    pinLast();
}

void PositionTableHeader::pinLast()
{
    if (labels_.isEmpty())
        return;
    // Pinned, the last label hides the labels scrolled beneath it.
    TableLabel *last = labels_.last();
    QPalette palette = last->palette();
    palette.setColor(QPalette::Window, TradeDeskPalette::panel(this));
    last->setPalette(palette);
    QList<QWidget *> cells;
    for (TableLabel *label : std::as_const(labels_))
        cells.append(label);
    PositionOrderRow::pinLastCell(cells, pinnedEnd_);
}

bool PositionTableHeader::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the strip's layout handles the event, and that layout would move the
    // last label back to its column. The queued call pins it after the layout is done.
    if (watched == strip_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(this, [this] { pinLast(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void PositionTableHeader::fill()
{
    // Remembered so that resizeEvent() fills again at each new width, until place() takes over.
    filling_ = true;
    window_->setGeometry(0, 0, width(), headerHeight);
    strip_->setGeometry(0, 0, width(), headerHeight);
    pinnedEnd_ = -1;
    pinLast();
}

void PositionTableHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(TradeDeskPalette::line(this));
    painter.drawLine(0, headerHeight - 1, width(), headerHeight - 1);
}

void PositionTableHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (filling_)
        fill();
}

} // namespace tavrin
