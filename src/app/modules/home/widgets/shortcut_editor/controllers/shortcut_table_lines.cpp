/*
 * Arranges the matches of a search into headings and rows. Each line points at a category of the
 * static list and at a command held by the registry, so the lines own neither.
 */
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_table_lines.h"

#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_search.h"

namespace tavrin {

QList<ShortcutTableLine> shortcutTableLines(const ShortcutSearch &search, const QString &selectedCategory,
                                            const QSet<QString> &collapsedGroups, const QString &searchText)
{
    const QList<const DesktopShortcutCommand *> shown = search.matchesIn(selectedCategory);
    // Blanks alone do not count as a search, just as they give an empty needle that matches
    // everything.
    const bool searching = !searchText.trimmed().isEmpty();
    QList<ShortcutTableLine> lines;
    for (const ShortcutCategory &category : ShortcutCategories::list()) {
        if (category.name == ShortcutCategories::all())
            continue;
        QList<const DesktopShortcutCommand *> rows;
        for (const DesktopShortcutCommand *command : shown) {
            if (command->group == category.name)
                rows.append(command);
        }
        if (rows.isEmpty())
            continue;
        const bool collapsed = collapsedGroups.contains(category.name);
        // The heading keeps its folded mark even when a search shows the rows: a folded group with
        // three matches gives one line normally and four during a search.
        lines.append({&category, nullptr, collapsed});
        if (collapsed && !searching)
            continue;
        for (const DesktopShortcutCommand *command : rows)
            lines.append({&category, command, false});
    }
    return lines;
}

} // namespace tavrin
