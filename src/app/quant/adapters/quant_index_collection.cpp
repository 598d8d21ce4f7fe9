/*
 * Keeps JSON values in a list by first-stored order, with a hash from key to list position;
 * entries are not removed, so a position stays right.
 */
#include "app/quant/adapters/quant_index_collection.h"

namespace tavrin {

const JsonObject *QuantIndexCollection::find(const QString &key) const
{
    const auto position = positions_.constFind(key);
    return position == positions_.cend() ? nullptr : &entries_.at(*position).value;
}

JsonObject *QuantIndexCollection::findMutable(const QString &key)
{
    const auto position = positions_.constFind(key);
    // The pointer holds until the next store of a new key, which may move the list's storage.
    return position == positions_.cend() ? nullptr : &entries_[*position].value;
}

void QuantIndexCollection::store(const QString &key, JsonObject value)
{
    const auto position = positions_.constFind(key);
    if (position != positions_.cend()) {
        entries_[*position].value = std::move(value);
        return;
    }
    positions_.insert(key, entries_.size());
    entries_.append(Entry{key, std::move(value)});
}

} // namespace tavrin
