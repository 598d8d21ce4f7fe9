#pragma once

#include <QRectF>
#include <QString>

#include <optional>

namespace tavrin {

// Where a dragged panel would land: beside, above, below or into the tabs of
// a target panel, at one edge of the whole workspace, or in a floating
// window.
enum class DropZone { center, left, right, top, bottom, rootLeft, rootRight, rootTop, rootBottom, floating };

// The source text shown in the drop preview (a desktop catalogue text).
QString dropZoneLabel(DropZone zone);
// Whether the zone is one of the five zones of a target panel.
bool isPanelDropZone(DropZone zone) noexcept;

// The drop zone under the pointer with the area it would take, in
// workspace coordinates.
struct DropPreview {
    DropZone zone = DropZone::floating;
    QRectF rect;
    // Set exactly for the panel zones.
    std::optional<QString> targetPanelId = std::nullopt;

    friend bool operator==(const DropPreview &, const DropPreview &) = default;
};

} // namespace tavrin
