#pragma once

#include <QColor>

class QWidget;

namespace tavrin {

struct DesktopRoleColors;

// The role colours of the full-desktop screens, from the theme's desktop
// set for the scheme. Dark or light is decided on every call by the brightness of
// the theme in effect for the view (the application's theme when no view
// is given), so a view that reads them while it restyles follows a theme
// change.
class FullDesktopPalette {
public:
    static bool isDark(const QWidget *context = nullptr);

    // The panel background.
    static QColor panel(const QWidget *context = nullptr);
    // The surface of dialogs, bars and raised boxes.
    static QColor raised(const QWidget *context = nullptr);
    // Borders and dividers.
    static QColor line(const QWidget *context = nullptr);
    // The blue accent.
    static QColor blue(const QWidget *context = nullptr);
    // Behind the panels.
    static QColor canvas(const QWidget *context = nullptr);
    // Primary and secondary text.
    static QColor text(const QWidget *context = nullptr);
    static QColor muted(const QWidget *context = nullptr);
    // The gold accent.
    static QColor gold(const QWidget *context = nullptr);
    // The background of a selected item.
    static QColor selected(const QWidget *context = nullptr);
    // Every other table row.
    static QColor rowAlternate(const QWidget *context = nullptr);

    // Any role of the theme's desktop set, and the whole set.
    static QColor role(QRgb DesktopRoleColors::*which, const QWidget *context = nullptr);
    static const DesktopRoleColors &roles(const QWidget *context = nullptr);

    FullDesktopPalette() = delete;
};

} // namespace tavrin
