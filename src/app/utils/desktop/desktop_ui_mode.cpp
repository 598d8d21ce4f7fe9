/*
 * Translates the desktop UI mode to its stored text and its label key, and back.
 */
#include "app/utils/desktop/desktop_ui_mode.h"

namespace tavrin {

QString DesktopUiModeHelper::value(DesktopUiMode mode)
{
    return mode == DesktopUiMode::simple ? QStringLiteral("simple") : QStringLiteral("full");
}

QString DesktopUiModeHelper::labelKey(DesktopUiMode mode)
{
    return mode == DesktopUiMode::simple ? QStringLiteral("settingPage_desktopUiMode_simple")
                                         : QStringLiteral("settingPage_desktopUiMode_full");
}

DesktopUiMode DesktopUiModeHelper::getType(const QString &text)
{
    // Comparing with value() keeps reading and writing on one spelling; "Simple" gives full, as
    // does an empty text.
    return text == value(DesktopUiMode::simple) ? DesktopUiMode::simple : DesktopUiMode::full;
}

} // namespace tavrin
