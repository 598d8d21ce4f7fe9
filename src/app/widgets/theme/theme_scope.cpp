/*
 * Holds the application's theme and the themes set on single widgets, and finds the one that
 * applies by walking from a widget up through its parents. Both setters store first and announce
 * afterwards, because StyleChange handlers run inside sendEvent and may read the theme back
 * through of().
 */
#include "app/widgets/theme/theme_scope.h"

#include "theme/color_schemes.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tavrin {

namespace {

std::shared_ptr<const AppTheme> &applicationTheme()
{
    static std::shared_ptr<const AppTheme> theme;
    return theme;
}

// Scoped themes by widget; an entry goes with its widget.
QHash<const QWidget *, std::shared_ptr<const AppTheme>> &scopedThemes()
{
    static QHash<const QWidget *, std::shared_ptr<const AppTheme>> themes;
    return themes;
}

// With a null scope every widget of the application gets the event, those under a scoped theme
// included.
void announce(QWidget *scope)
{
    const QList<QWidget *> widgets = scope ? scope->findChildren<QWidget *>() << scope : QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
    }
}

std::shared_ptr<const AppTheme> lightBaseTheme()
{
    static const auto theme =
        std::make_shared<const AppTheme>(AppTheme{lightColorScheme(), lightCustomColors(), textTheme()});
    return theme;
}

} // namespace

void ThemeScope::setApplicationTheme(std::shared_ptr<const AppTheme> theme)
{
    applicationTheme() = std::move(theme);
    announce(nullptr);
}

void ThemeScope::setTheme(QWidget *scope, std::shared_ptr<const AppTheme> theme)
{
    if (!scope)
        return;
    auto &themes = scopedThemes();
    // The entry has to go with the widget, or a new widget at the same address would find the old
    // theme. The lambda uses the pointer only as a key. Connecting again after a removal does no
    // harm: the second remove finds nothing.
    if (!themes.contains(scope))
        QObject::connect(scope, &QObject::destroyed, [scope] { scopedThemes().remove(scope); });
    if (theme)
        themes.insert(scope, std::move(theme));
    else
        themes.remove(scope);
    announce(scope);
}

std::shared_ptr<const AppTheme> ThemeScope::of(const QWidget *context)
{
    const auto &themes = scopedThemes();
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        const auto it = themes.constFind(widget);
        if (it != themes.cend())
            return it.value();
    }
    // The result is never null, as null themes are not put in the hash and an unset application
    // theme gives way to the light one, so callers may dereference it at once. A null context ends
    // up here too.
    return applicationTheme() ? applicationTheme() : lightBaseTheme();
}

} // namespace tavrin
