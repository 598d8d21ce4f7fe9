/*
 * Draws a panel's title row and keeps the title clear of buttons that a surrounding dock frame
 * lays over its right end. The covered width is asked for again on each resize and becomes the
 * layout's right margin.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

PanelHeader::PanelHeader(QString title, QWidget *parent)
    : QWidget(parent), title_(new ChromeLabel(std::move(title), 13, &TradeDeskPalette::text, this))
{
    setFixedHeight(height);
    title_->setWeight(QFont::Bold);
    auto *row = new QHBoxLayout(this);
    // The bottom pixel is left free for the line that paintEvent draws.
    row->setContentsMargins(13, 0, 13, 1);
    row->addWidget(title_, 1, Qt::AlignVCenter);
}

// The returned widget has no parent, so the caller has to place it in one; the strip becomes part
// of it.
QWidget *PanelHeader::above(QString title, QWidget *strip)
{
    auto *header = new QWidget;
    QVBoxLayout *column = flushColumn(header);
    column->addWidget(new PanelHeader(std::move(title), header));
    column->addWidget(strip);
    return header;
}

void PanelHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Inside a docked frame whose buttons sit on this row, the title stops
    // short of them instead of running underneath.
    QMargins margins = layout()->contentsMargins();
    // 13 is the least margin: a covered width of 0 keeps 13, and one of 80 gives 80.
    margins.setRight(std::max(13, DockPanelFrame::coveredTrailingWidth(this)));
    // Setting margins invalidates the layout, so unchanged ones are skipped to spare a further
    // layout pass on each resize.
    if (margins != layout()->contentsMargins())
        layout()->setContentsMargins(margins);
}

void PanelHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, rect().bottom(), width(), 1), TradeDeskPalette::line(this));
}

} // namespace tavrin
