#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

PanelSurface::PanelSurface(QWidget *parent) : QWidget(parent) { declareOpaqueness(); }

void PanelSurface::declareOpaqueness()
{
    // The surface covers all of itself with the panel colour. Said to the
    // paint system, what lies under it (the window's and the panels'
    // styled grounds) is not painted again whenever a transparent view on
    // it (a rolling number, a flashing row's text) repaints.
    setAttribute(Qt::WA_OpaquePaintEvent, TradeDeskPalette::panel(this).alpha() == 255);
}

void PanelSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), TradeDeskPalette::panel(this));
}

void PanelSurface::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        declareOpaqueness();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
