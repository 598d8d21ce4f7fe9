/*
 * Fits the preferred size into the free area and centres it, or places it at the origin when that
 * area is empty.
 */
#include "app/widgets/shell/initial_window_geometry.h"

namespace tavrin {

QRect InitialWindowGeometry::on(const QRect &available)
{
    if (available.isEmpty())
        return QRect(QPoint(), preferredSize);
    QRect placed(QPoint(), preferredSize.boundedTo(available.size()));
    placed.moveCenter(available.center());
    return placed;
}

} // namespace tavrin
