#include "app/modules/home/widgets/quant_monitor/quant_monitor_figure_slot.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

namespace tavrin {

QuantMonitorFigureSlot::QuantMonitorFigureSlot(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    declareOpaqueness();
}

void QuantMonitorFigureSlot::declareOpaqueness()
{
    // A ground with any transparency lets what lies beneath show through.
    setAttribute(Qt::WA_OpaquePaintEvent, FullDesktopPalette::panel(this).alpha() == 255);
}

void QuantMonitorFigureSlot::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), FullDesktopPalette::panel(this));
}

void QuantMonitorFigureSlot::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        declareOpaqueness();
        update();
    }
}

void QuantMonitorFigureSlot::showEvent(QShowEvent *event)
{
    // The scheme is the one of the frame the slot now shows in.
    declareOpaqueness();
    QWidget::showEvent(event);
}

void QuantMonitorFigureSlot::hold(QWidget *figure)
{
    figure_ = figure;
    figure->setParent(this);
    setFixedHeight(figure->sizeHint().height());
    figure->setGeometry(rect());
    figure->show();
}

void QuantMonitorFigureSlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (figure_)
        figure_->setGeometry(rect());
}

} // namespace tavrin
