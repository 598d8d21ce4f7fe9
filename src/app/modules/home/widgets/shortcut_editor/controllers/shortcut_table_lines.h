#pragma once

#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_category.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_command.h"

#include <QList>
#include <QSet>
#include <QString>

namespace tavrin {

class ShortcutSearch;

// One line of the command table: a group heading, or a command's row.
struct ShortcutTableLine {
    const ShortcutCategory *category = nullptr;
    // Null for a heading.
    const DesktopShortcutCommand *command = nullptr;
    // For a heading: its rows are folded.
    bool collapsed = false;

    bool isHeading() const noexcept { return command == nullptr; }
};

// The lines the table shows for the matches of the selected category:
// per category, in the category order, a heading when any match belongs
// to it, then its rows in catalogue order. A folded group shows its rows
// only while a search runs, so that a search finds inside folded groups.
QList<ShortcutTableLine> shortcutTableLines(const ShortcutSearch &search, const QString &selectedCategory,
                                            const QSet<QString> &collapsedGroups, const QString &searchText);

} // namespace tavrin
