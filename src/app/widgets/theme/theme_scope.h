#pragma once

#include "theme/app_theme.h"

#include <memory>

class QWidget;

namespace tavrin {

// Which theme is in effect for a view: the theme set on the nearest of the
// view and its ancestors, else the application's theme. Setting a theme
// sends QEvent::StyleChange to the widgets it now applies to, so views that
// read colours and styles through the accessors restyle themselves.
class ThemeScope {
public:
    // The application's theme; until one is set, the light base theme.
    static void setApplicationTheme(std::shared_ptr<const AppTheme> theme);
    // A theme for a widget and its descendants (nullptr removes it). It
    // lasts as long as the widget.
    static void setTheme(QWidget *scope, std::shared_ptr<const AppTheme> theme);

    static std::shared_ptr<const AppTheme> of(const QWidget *context);

    ThemeScope() = delete;
};

} // namespace tavrin
