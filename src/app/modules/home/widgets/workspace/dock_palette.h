#pragma once

#include <QColor>

class QWidget;

namespace tavrin {

// The full-desktop role colours the docking workspace needs beyond the
// shared palette's panel, raised, line and blue, decided per call by the
// brightness of the view's theme like the shared ones.
class DockPalette {
public:
    // Behind the panels (the splitters).
    static QColor canvas(const QWidget *context);
    static QColor text(const QWidget *context);
    static QColor muted(const QWidget *context);
    // The background of a selected tab or accented button.
    static QColor selected(const QWidget *context);
    // The tint of a drop preview.
    static QColor previewFill() { return QColor::fromRgba(0x3314A9FF); }

    DockPalette() = delete;
};

} // namespace tavrin
