/*
 * Turns off background filling for the given scroll area and those nested in its content, on
 * viewport and content alike; an area without content has only its viewport changed.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_scroll_ground.h"

#include <QScrollArea>

namespace tavrin {

void showPanelGroundThrough(QScrollArea &scroll)
{
    QList<QScrollArea *> areas{&scroll};
    if (scroll.widget())
        areas << scroll.widget()->findChildren<QScrollArea *>();
    for (QScrollArea *area : areas) {
        area->viewport()->setAutoFillBackground(false);
        if (QWidget *content = area->widget())
            content->setAutoFillBackground(false);
    }
}

} // namespace tavrin
