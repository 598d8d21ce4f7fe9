#pragma once

#include "app/modules/home/workbench/layout/dock_bounds.h"
#include "app/modules/home/workbench/layout/floating_dock_window.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace tavrin {

// Pixel geometry of the windows that float inside a workspace. Windows are
// stored as fractions of the workspace size; these functions turn them
// into rectangles that lie inside the workspace and are never smaller than
// the panel's minimum (unless the workspace is smaller still).
class FloatingGeometry {
public:
    // How far above the pointer the top edge of a dropped window lies.
    static constexpr double grabOffset = 18;

    static QRectF clamp(const QRectF &rect, const QSizeF &workspace, const QSizeF &minimum);
    static DockBounds normalize(const QRectF &rect, const QSizeF &workspace);
    // The whole workspace for a maximised window.
    static QRectF windowRect(const FloatingDockWindow &window, const QSizeF &workspace, const QSizeF &minimum);

    // Where a panel starts to float: at the position (else a third across and
    // a quarter down) with the given size (else the default size), held
    // inside the workspace and at least the minimum.
    static QRectF floatRect(const QSizeF &workspace, const QSizeF &minimum, const QSizeF &defaultSize,
                            std::optional<QPointF> position, std::optional<QSizeF> size);

    // The window moved so that its top edge lies just above the pointer,
    // centred on it; same size.
    static QRectF movedTo(const QRectF &current, const QPointF &pointer, const QSizeF &workspace,
                          const QSizeF &minimum);

    // The window grown by the pointer movement from its top-left corner; the
    // far edges may pass the workspace until the next clamp.
    static FloatingDockWindow resized(const FloatingDockWindow &window, const QPointF &delta,
                                      const QSizeF &workspace, const QSizeF &minimum);
};

} // namespace tavrin
