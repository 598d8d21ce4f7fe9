#include "app/widgets/theme/application_theme_installer.h"

#include "app/widgets/theme/theme_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "app/widgets/theme/theme_style_sheet.h"
#include "theme/app_theme_builder.h"

#include <QApplication>
#include <QStyleFactory>

namespace tavrin {

namespace {

const QString kBaseStyle = QStringLiteral("Fusion");

// The font of the stock widgets: the theme's family at the size and weight
// of its medium label style (what buttons, inputs and menus show).
QFont applicationFont(const AppTheme &theme)
{
    TextStyle style = theme.textTheme.style(TextRole::labelMedium).value_or(baseTextStyle(TextRole::labelMedium));
    style.fontFamily = theme.fontFamily;
    return style.toFont();
}

ListenerList<> &restylingListeners()
{
    static ListenerList<> listeners;
    return listeners;
}

} // namespace

const ListenerList<> &ApplicationThemeInstaller::restyling()
{
    return restylingListeners();
}

void ApplicationThemeInstaller::apply(QApplication &app, Brightness brightness)
{
    const std::shared_ptr<const AppTheme> theme = buildAppTheme(brightness);
    // Once a style sheet is in effect, style() answers the sheet's wrapper,
    // so the base style is set on the first call only.
    static const bool baseStyleSet = [] {
        QApplication::setStyle(QStyleFactory::create(kBaseStyle));
        return true;
    }();
    Q_UNUSED(baseStyleSet);
    restylingListeners().notify();
    QApplication::setPalette(themePalette(*theme));
    QApplication::setFont(applicationFont(*theme));
    app.setStyleSheet(themeStyleSheet(*theme));
    ThemeScope::setApplicationTheme(theme);
}

} // namespace tavrin
