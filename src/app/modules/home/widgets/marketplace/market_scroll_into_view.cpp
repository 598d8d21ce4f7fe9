/*
 * Climbs from a widget to its nearest QScrollArea and scrolls that one alone.
 */
#include "app/modules/home/widgets/marketplace/market_scroll_into_view.h"

#include <QScrollArea>

namespace tavrin {

void marketScrollIntoView(QWidget *widget, const QRect &box)
{
    for (QWidget *above = widget->parentWidget(); above && !box.isEmpty(); above = above->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(above); area && area->widget()) {
            const QPoint centre = widget->mapTo(area->widget(), box.center());
            // Half the box plus 8 around its centre: a 40 pixel wide box gets 28 each side.
            area->ensureVisible(centre.x(), centre.y(), box.width() / 2 + 8, box.height() / 2 + 8);
            return;
        }
    }
}

} // namespace tavrin
