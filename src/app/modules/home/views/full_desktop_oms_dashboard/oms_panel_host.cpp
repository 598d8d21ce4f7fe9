/*
 * Shows the widget its render function returns and, when that differs from the current one, swaps
 * it in the layout.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_host.h"

#include <QVBoxLayout>

namespace tavrin {

OmsPanelHost::OmsPanelHost(Render render, QWidget *parent) : QWidget(parent), render_(std::move(render))
{
    flushColumn(this);
    refresh();
}

void OmsPanelHost::refresh()
{
    QWidget *next = render_ ? render_(current_, *this) : nullptr;
    if (next == current_)
        return;
    // The guarded pointer reads null if the old widget was destroyed elsewhere. Otherwise the
    // widget is hidden at once but deleted later, because refresh() may be running inside one of
    // its own handlers.
    if (current_) {
        layout()->removeWidget(current_);
        current_->hide();
        current_->deleteLater();
    }
    current_ = next;
    if (current_)
        layout()->addWidget(current_);
}

} // namespace tavrin
