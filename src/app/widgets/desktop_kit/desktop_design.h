#pragma once

#include "app/widgets/desktop_kit/box_decoration.h"

#include <QColor>

class QWidget;

namespace tavrin {

// The panel fills, borders and panel decoration of the simple desktop
// style, by the brightness of the theme in effect for the view.
class DesktopDesign {
public:
    static constexpr double defaultPanelRadius = 20;

    static QColor panel(const QWidget *context);
    static QColor panelRaised(const QWidget *context);
    static QColor panelMuted(const QWidget *context);
    static QColor border(const QWidget *context);
    static QColor borderStrong(const QWidget *context);

    // Fill panelRaised or panel, the corners rounded with `radius`, a border
    // of 1 (the primary colour at 0.52 when highlighted, else `border`) and a
    // shadow 10 below, blurred 24 when raised, else 16.
    static BoxDecoration panelDecoration(const QWidget *context, bool raised, bool highlighted = false,
                                         double radius = defaultPanelRadius);

    DesktopDesign() = delete;
};

} // namespace tavrin
