/*
 * Translates a rejection code, splitting conflicts into a fixed heading and the label after the
 * prefix, so that each part is looked up in the catalogue by itself.
 */
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_error_text.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_messages.h"

namespace tavrin {

QString shortcutErrorText(const QString &code)
{
    const QString prefix = DesktopShortcutMessages::conflictPrefix();
    if (code.startsWith(prefix))
        return fullDesktopText(QStringLiteral("快捷键冲突")) + QStringLiteral("：") +
               fullDesktopText(code.mid(prefix.size()));
    return fullDesktopText(code);
}

} // namespace tavrin
