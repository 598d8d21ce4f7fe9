/*
 * Builds a frameless, vertically scrolling area and clears the backgrounds of its viewport and
 * content. The area is returned without a parent, so the caller has to place or own it.
 */
#include "app/modules/settings/editors/views/see_through_scroll.h"

#include <QScrollArea>

namespace tavrin {

QScrollArea *seeThroughScroll(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    // QScrollArea::setWidget switches the content's background filling on, so the clearing must
    // come after it.
    for (QWidget *layer : {area->viewport(), content}) {
        layer->setAutoFillBackground(false);
        QPalette clear = layer->palette();
        clear.setColor(QPalette::Base, Qt::transparent);
        clear.setColor(QPalette::Window, Qt::transparent);
        layer->setPalette(clear);
    }
    return area;
}

} // namespace tavrin
