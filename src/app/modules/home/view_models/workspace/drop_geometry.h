#pragma once

#include "app/modules/home/view_models/workspace/drop_zone.h"
#include "app/modules/home/view_models/workspace/panel_rect_map.h"

#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>

namespace tavrin {

// Which drop zone lies under the pointer while a panel is dragged. Pure
// geometry over the recorded panel rectangles.
class DropGeometry {
public:
    // The size of the preview of a floating drop.
    static constexpr double floatWidth = 420;
    static constexpr double floatHeight = 320;
    // How close to a workspace edge the pointer splits the whole workspace.
    static constexpr double edgeBand = 44;

    // The zone at the point (workspace coordinates) for the dragged panel in
    // a workspace of the size. Panels are tried in the map's order; the
    // dragged panel and panels not in `visiblePanelIds` are never targets.
    // Over one of the other floating windows (they lie above the docked
    // panels) the drop makes a floating window too.
    static DropPreview previewFor(const QPointF &point, const QString &draggedPanelId, const QSizeF &workspace,
                                  const PanelRectMap &panelRects, const QSet<QString> &visiblePanelIds,
                                  const QList<QRectF> &floatingWindows = {});

private:
    static DropPreview targetZone(const QPointF &point, const QRectF &target, const QString &targetId);
    static QRectF floatRectAround(const QPointF &centre);
};

} // namespace tavrin
