#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

PanelSurface::PanelSurface(QWidget *parent) : QWidget(parent) {}

void PanelSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), TradeDeskPalette::panel(this));
}

void PanelSurface::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
