#pragma once

#include "app/utils/desktop/shortcuts/desktop_shortcut_scope.h"
#include "theme/icon.h"

#include <QList>
#include <QString>

namespace tavrin {

// One entry of the editor's category list and its catalogue icon. A
// command belongs to the category whose name equals its group; the first
// entry is the filter that shows everything and never heads a group.
struct ShortcutCategory {
    QString name;
    Icon icon;
};

class ShortcutCategories {
public:
    // "全部快捷键".
    static QString all();
    // The five categories, "all" first.
    static const QList<ShortcutCategory> &list();
    // Where a command of the scope works, as a source text.
    static QString scopeText(DesktopShortcutScope scope);

    ShortcutCategories() = delete;
};

} // namespace tavrin
