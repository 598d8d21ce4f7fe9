#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QString>


namespace tavrin {

// One collection of the application index: JSON maps by a text key, in the
// order in which each key was first stored; storing under a known key
// replaces the value in place. Copies share their storage until one of
// them changes (copy on write), so copying a whole index for a trial is
// a few reference counts.
class QuantIndexCollection {
public:
    struct Entry {
        QString key;
        JsonObject value;
    };

    qsizetype size() const noexcept { return entries_.size(); }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }
    // The value stored under the key, or nullptr.
    const JsonObject *find(const QString &key) const;
    // The same for changing the value where it is stored.
    JsonObject *findMutable(const QString &key);
    void store(const QString &key, JsonObject value);
    // In first-stored order.
    const QList<Entry> &entries() const noexcept { return entries_; }

private:
    QList<Entry> entries_;
    QHash<QString, qsizetype> positions_;
};

} // namespace tavrin
