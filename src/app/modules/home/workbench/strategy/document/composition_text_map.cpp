/*
 * Stores the entries in one list and finds keys by scanning it. Only insert adds an entry, and it
 * first looks for the key, so a key never occurs twice; the constructor and insertAll go through
 * it for that reason.
 */
#include "app/modules/home/workbench/strategy/document/composition_text_map.h"

namespace tavrin {

CompositionTextMap::CompositionTextMap(std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

qsizetype CompositionTextMap::indexOf(QStringView key) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == key)
            return i;
    }
    return -1;
}

// The pointer leads into the list's own storage, so use it before the map is next changed.
const QString *CompositionTextMap::find(QStringView key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &entries_[index].second;
}

QString CompositionTextMap::value(QStringView key, const QString &fallback) const
{
    const QString *found = find(key);
    return found ? *found : fallback;
}

QStringList CompositionTextMap::keys() const
{
    QStringList keys;
    keys.reserve(entries_.size());
    for (const Entry &entry : entries_)
        keys.append(entry.first);
    return keys;
}

void CompositionTextMap::insert(const QString &key, const QString &value)
{
    const qsizetype index = indexOf(key);
    if (index >= 0)
        entries_[index].second = value;
    else
        entries_.append(Entry(key, value));
}

void CompositionTextMap::insertAll(const CompositionTextMap &other)
{
    for (const Entry &entry : other.entries_)
        insert(entry.first, entry.second);
}

bool CompositionTextMap::remove(QStringView key)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return false;
    entries_.removeAt(index);
    return true;
}

JsonObject CompositionTextMap::toJson() const
{
    JsonObject json;
    json.reserve(entries_.size());
    // Appending without a look-up is enough here because keys are unique.
    for (const Entry &entry : entries_)
        json.append(entry.first, entry.second);
    return json;
}

bool CompositionTextMap::sameEntries(const CompositionTextMap &other) const
{
    if (size() != other.size())
        return false;
    // With equal sizes and unique keys, finding each of these entries in other also proves that
    // other has no extra ones: {a:1, b:2} matches {b:2, a:1}.
    for (const Entry &entry : entries_) {
        const QString *theirs = other.find(entry.first);
        if (!theirs || *theirs != entry.second)
            return false;
    }
    return true;
}

} // namespace tavrin
