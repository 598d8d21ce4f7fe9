/*
 * Holds the owned records in a list searched linearly by order id, so that they are written out in
 * the order they were added. Ids stay unique because insert is the one way in and replaces a known
 * id, which is why toJson can append without looking for duplicates.
 */
#include "app/quant/presentation/live/quant_live_owned_records.h"

#include <algorithm>

namespace tavrin {

// The pointer refers into the list, so a later insert or remove can leave it dangling; null means
// the id is not held.
const QuantLiveOwnedRecord *QuantLiveOwnedRecords::find(const OrderId &id) const
{
    const auto found =
        std::find_if(entries_.cbegin(), entries_.cend(), [&](const Entry &entry) { return entry.id == id; });
    return found == entries_.cend() ? nullptr : &found->record;
}

void QuantLiveOwnedRecords::insert(OrderId id, QuantLiveOwnedRecord record)
{
    // With A and B held, inserting A again keeps the order A, B with A's new record, while
    // inserting C gives A, B, C.
    for (Entry &entry : entries_) {
        if (entry.id == id) {
            entry.record = std::move(record);
            return;
        }
    }
    entries_.append(Entry{std::move(id), std::move(record)});
}

bool QuantLiveOwnedRecords::remove(const OrderId &id)
{
    return entries_.removeIf([&](const Entry &entry) { return entry.id == id; }) > 0;
}

QStringList QuantLiveOwnedRecords::keys() const
{
    QStringList keys;
    keys.reserve(entries_.size());
    for (const Entry &entry : entries_)
        keys.append(entry.id.text());
    return keys;
}

JsonObject QuantLiveOwnedRecords::toJson() const
{
    JsonObject out;
    out.reserve(entries_.size());
    for (const Entry &entry : entries_)
        out.append(entry.id.text(), entry.record.toJson());
    return out;
}

} // namespace tavrin
