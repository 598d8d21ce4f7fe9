#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_category.h"

namespace tavrin {

QString ShortcutCategories::all()
{
    return QStringLiteral("全部快捷键");
}

const QList<ShortcutCategory> &ShortcutCategories::list()
{
    static const QList<ShortcutCategory> categories{
        {all(), Icon::keyboard},
        {QStringLiteral("常用"), Icon::shortcutStar},
        {QStringLiteral("图表"), Icon::shortcutCandles},
        {QStringLiteral("代码编辑器"), Icon::shortcutCode},
        {QStringLiteral("系统与基础编辑"), Icon::shortcutLock},
    };
    return categories;
}

QString ShortcutCategories::scopeText(DesktopShortcutScope scope)
{
    switch (scope) {
    case DesktopShortcutScope::application:
        // Shown as "应用" in Chinese; a key of its own, because the bare
        // word is also the catalogue's "Apply" of the editing dialogs.
        return QStringLiteral("应用（快捷键作用范围）");
    case DesktopShortcutScope::editor:
        return QStringLiteral("代码编辑器内");
    case DesktopShortcutScope::chart:
        return QStringLiteral("图表获得焦点时");
    case DesktopShortcutScope::system:
        break;
    }
    return QStringLiteral("系统菜单（可用性取决于当前焦点）");
}

} // namespace tavrin
