#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"

#include <QVBoxLayout>

namespace tavrin {

QVBoxLayout *flushColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

TerminalPanel::TerminalPanel(QWidget *child, QString title, QWidget *header, QWidget *parent)
    : PanelSurface(parent), child_(child)
{
    auto *column = flushColumn(this);
    if (header)
        header_ = header;
    else if (!title.isEmpty())
        header_ = new PanelHeader(std::move(title));
    if (header_)
        column->addWidget(header_);
    if (child_)
        column->addWidget(child_, 1);
    else
        column->addStretch(1);
}

} // namespace tavrin
