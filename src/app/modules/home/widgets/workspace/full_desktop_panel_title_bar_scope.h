#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {

// Offered by a docked panel frame to a content that draws its own title
// row: `wrapDragRegion` makes a widget of that row drag the panel, and the
// row keeps `reservedTrailingWidth` free at its end for the frame's buttons.
// The wrapper returns the handler it installed on the widget; deleting the
// handler unwraps the widget.
struct FullDesktopPanelTitleBarScope {
    static constexpr int reservedTrailingWidth = 78;

    std::function<QObject *(QWidget *region)> wrapDragRegion;

    // The scope of the nearest frame above the widget that offers one, or
    // nullptr (outside any frame, or in a frame without one).
    static const FullDesktopPanelTitleBarScope *of(const QWidget *context);
    // Tells every panel content inside the widget (and the widget itself)
    // that the frame around it changed.
    static void notifyChanged(QWidget *content);
};

// Implemented by the widgets that can offer the scope (panel frames).
class FullDesktopPanelTitleBarScopeHost {
public:
    virtual ~FullDesktopPanelTitleBarScopeHost() = default;
    virtual const FullDesktopPanelTitleBarScope *titleBarScope() const = 0;
};

} // namespace tavrin
