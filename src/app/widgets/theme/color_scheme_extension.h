/*
 * Static colour lookups for widgets: a caller passes the widget it is styling and gets back one
 * colour of that widget's theme. The result is a plain QColor value, so it does not follow a later
 * theme change; a view that keeps one has to ask again when QEvent::StyleChange arrives, which
 * ThemeScope sends after a theme is set.
 */
#pragma once

#include <QColor>

class QWidget;

namespace tavrin {

// The colours of the theme in effect for a view (ThemeScope::of). The
// seven `CustomColors` accessors throw StateError when that theme carries
// no `CustomColors`.
class ColorSchemeExtension {
public:
    static QColor primaryColor(const QWidget *context);
    static QColor onPrimaryColor(const QWidget *context);
    static QColor surfaceColor(const QWidget *context);
    static QColor onSurfaceColor(const QWidget *context);
    static QColor onSurfaceVariantColor(const QWidget *context);
    static QColor surfaceVariantColor(const QWidget *context);
    static QColor outlineColor(const QWidget *context);
    static QColor outlineVariantColor(const QWidget *context);
    static QColor errorColor(const QWidget *context);
    static QColor onErrorColor(const QWidget *context);
    static QColor backgroundColor(const QWidget *context);
    static QColor onBackgroundColor(const QWidget *context);
    static QColor inversePrimaryColor(const QWidget *context);
    static QColor tertiaryColor(const QWidget *context);
    static QColor tertiaryContainerColor(const QWidget *context);
    static QColor shadowColor(const QWidget *context);

    static QColor onSurfaceContainerHigh(const QWidget *context);
    static QColor logoColor(const QWidget *context);
    static QColor onLogoColor(const QWidget *context);
    static QColor USDTColor(const QWidget *context);
    static QColor onUSDTColor(const QWidget *context);
    static QColor surfaceContainerLowColor(const QWidget *context);
    static QColor marketCloseBgColor(const QWidget *context);

    // Every lookup is static, so an instance would have nothing to hold.
    ColorSchemeExtension() = delete;
};

} // namespace tavrin
