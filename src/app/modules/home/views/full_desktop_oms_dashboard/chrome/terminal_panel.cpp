/*
 * Stacks an optional header over a child in a column without margins and paints the panel
 * background behind them, again after a style change.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

TerminalPanel::TerminalPanel(QWidget *child, QString title, QWidget *header, QWidget *parent)
    : QWidget(parent), child_(child)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A given header wins and the title is then ignored. Adding header and child to the layout
    // makes them children of the panel, which deletes them with itself.
    if (header)
        header_ = header;
    else if (!title.isEmpty())
        header_ = new PanelHeader(std::move(title));
    if (header_)
        column->addWidget(header_);
    // Without a child the stretch fills the space, which keeps the header at the top.
    if (child_)
        column->addWidget(child_, 1);
    else
        column->addStretch(1);
}

void TerminalPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), TradeDeskPalette::panel(this));
}

void TerminalPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
