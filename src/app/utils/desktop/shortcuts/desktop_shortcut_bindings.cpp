/*
 * Keeps the overrides in a plain list that is searched from the front; set() holds each id to one
 * entry, so find() and remove() may stop at the first match.
 */
#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"

namespace tavrin {

DesktopShortcutBindings::DesktopShortcutBindings(std::initializer_list<Entry> entries)
{
    // Going through set() means that a repeated id keeps its first position but takes the last
    // chords given.
    for (const Entry &entry : entries)
        set(entry.id, entry.chords);
}

const QList<DesktopKeyChord> *DesktopShortcutBindings::find(QStringView id) const
{
    for (const Entry &entry : entries_) {
        if (entry.id == id)
            return &entry.chords;
    }
    return nullptr;
}

void DesktopShortcutBindings::set(const QString &id, QList<DesktopKeyChord> chords)
{
    for (Entry &entry : entries_) {
        if (entry.id == id) {
            entry.chords = std::move(chords);
            return;
        }
    }
    entries_.append({id, std::move(chords)});
}

bool DesktopShortcutBindings::remove(QStringView id)
{
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_.at(i).id == id) {
            entries_.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace tavrin
