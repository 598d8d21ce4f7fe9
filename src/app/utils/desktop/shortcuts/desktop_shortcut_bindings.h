#pragma once

#include "app/utils/desktop/shortcuts/desktop_key_chord.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace tavrin {

// The user's overrides: command id to chords, in insertion order (the
// order of the bindings document). A command without an entry keeps its
// defaults; an entry with no chord leaves the command without a key.
class DesktopShortcutBindings {
public:
    struct Entry {
        QString id;
        QList<DesktopKeyChord> chords;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    DesktopShortcutBindings() = default;
    DesktopShortcutBindings(std::initializer_list<Entry> entries);

    // The entry's chords, or nullptr when the id has no entry.
    const QList<DesktopKeyChord> *find(QStringView id) const;
    // Replaces an entry in its place, or appends a new one.
    void set(const QString &id, QList<DesktopKeyChord> chords);
    bool remove(QStringView id);

    const QList<Entry> &entries() const noexcept { return entries_; }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }
    qsizetype size() const noexcept { return entries_.size(); }

    friend bool operator==(const DesktopShortcutBindings &, const DesktopShortcutBindings &) = default;

private:
    QList<Entry> entries_;
};

} // namespace tavrin
