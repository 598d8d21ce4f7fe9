/*
 * Scrolls a column vertically, resized with the viewport, over a see-through background.
 */
#include "app/modules/settings/centre/views/settings_scroll_area.h"

namespace tavrin {

SettingsScrollArea::SettingsScrollArea(QWidget *column, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWidget(column);
    QPalette clear = palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    // Must follow setWidget, which turns the column's background filling on; all three layers are
    // cleared, or one would cover the page.
    for (QWidget *layer : {static_cast<QWidget *>(this), viewport(), column}) {
        layer->setAutoFillBackground(false);
        layer->setPalette(clear);
    }
}

} // namespace tavrin
