/*
 * Keeps one child widget stretched over the slot, first in hold() and again on each resize.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_figure_slot.h"

#include <QResizeEvent>

namespace tavrin {

QuantMonitorFigureSlot::QuantMonitorFigureSlot(QWidget *parent) : QWidget(parent)
{
    // The ignored width keeps size hints out of the column's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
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
    // Null before hold() and once the figure is deleted.
    if (figure_)
        figure_->setGeometry(rect());
}

} // namespace tavrin
