#pragma once

#include "app/modules/home/workbench/layout/dock_bounds.h"

#include <QString>

#include <optional>

namespace tavrin {

// A panel floating inside the workspace. Left, top, width and height are
// fractions of the workspace area as in DockBounds; a maximised window
// covers the whole area whatever they hold, and `restoreBounds` keeps the
// place to return to.
struct FloatingDockWindow {
    QString panelId;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool maximized = false;
    std::optional<DockBounds> restoreBounds = std::nullopt;

    // What copyWith changes; members left empty keep the window's own.
    struct Changes {
        std::optional<DockBounds> bounds = std::nullopt;
        std::optional<bool> maximized = std::nullopt;
        std::optional<DockBounds> restoreBounds = std::nullopt;
        // Drops the restore bounds, whatever `restoreBounds` says.
        bool clearRestoreBounds = false;
    };

    DockBounds bounds() const noexcept { return {left, top, width, height}; }
    FloatingDockWindow copyWith(const Changes &changes) const;

    JsonObject toJson() const;
    // None unless "panelId" is a string and the four numbers are finite with
    // a positive width and height. Restore bounds are read in the object
    // form or the older array form; unreadable ones are dropped.
    static std::optional<FloatingDockWindow> fromJson(const JsonValue &value);
};

} // namespace tavrin
