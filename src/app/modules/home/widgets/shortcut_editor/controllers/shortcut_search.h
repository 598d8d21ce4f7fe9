#pragma once

#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_command.h"

#include <QList>
#include <QString>

namespace tavrin {

class DesktopShortcutRegistry;

// The commands a search text finds, in catalogue order. A command is found
// by its stored label, its label and group in the application's language
// and the labels of its chords in the draft, compared lower-cased and
// without white space (so "ctrl+k" finds Ctrl + K); its id is not searched.
class ShortcutSearch {
public:
    ShortcutSearch(const DesktopShortcutRegistry &registry, const DesktopShortcutBindings &draft,
                   const QString &text);

    // The text trimmed, lower-cased and without white space; empty finds all.
    static QString needle(const QString &text);

    const QList<const DesktopShortcutCommand *> &matches() const noexcept { return matches_; }
    // The matches of a category ("全部快捷键": all of them).
    QList<const DesktopShortcutCommand *> matchesIn(const QString &category) const;
    qsizetype countIn(const QString &category) const { return matchesIn(category).size(); }

private:
    QList<const DesktopShortcutCommand *> matches_;
};

} // namespace tavrin
