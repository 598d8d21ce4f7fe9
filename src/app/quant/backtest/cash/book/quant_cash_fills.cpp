/*
 * Keeps a fill list as records, as a JSON array, or as both, and makes the missing side when first
 * asked. A list from read() starts with the array and records() builds its records; one from
 * appended() starts with records and json() builds its array. Lists share record handles and
 * already written arrays, so a longer history reuses the work done for a shorter one.
 */
#include "app/quant/backtest/cash/book/quant_cash_fills.h"

#include <optional>

namespace tavrin {

QuantCashFills QuantCashFills::read(const JsonArray &stored, const QuantCashFills *known)
{
    // Sizes are compared first, so json() does not write out a list that cannot match. On a match
    // the known list is returned with the records it already has.
    if (known && known->list_ && known->size() == stored.size() && known->json().asArray().isSharedWith(stored))
        return *known;
    QuantCashFills fills;
    fills.list_ = std::make_shared<List>();
    fills.list_->stored = true;
    fills.list_->json = stored;
    fills.list_->isWritten.store(true, std::memory_order_release);
    // Kept only as candidates; records() checks each one against the stored entry at its position.
    if (known)
        fills.list_->known = known->records();
    return fills;
}

qsizetype QuantCashFills::size() const noexcept
{
    if (!list_)
        return 0;
    // A stored list counts its array, because its records may not have been read yet.
    return list_->stored ? list_->json.asArray().size() : qsizetype(list_->records.size());
}

const std::vector<QuantCashFillHandle> &QuantCashFills::records() const
{
    static const std::vector<QuantCashFillHandle> none;
    if (!list_)
        return none;
    if (!list_->stored)
        return list_->records;
    // A stored list uses this once-flag for its records and a made list uses it in json() for its
    // array, so one list never needs it for both.
    std::call_once(list_->done, [list = list_.get()] {
        const JsonArray &stored = list->json.asArray();
        const std::size_t count = std::size_t(stored.size());
        std::vector<bool> isKnown(count, false);
        std::size_t unknown = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Candidates match by position and only when they hold the very same storage. The size
            // test comes first because the known list may be shorter.
            isKnown[i] = i < list->known.size() && list->known[i]->isStoredAs(stored.at(qsizetype(i)));
            unknown += isKnown[i] ? 0 : 1;
        }
        // The records read here are made in one block (a restored history
        // is read whole), each handle sharing the block.
        const std::shared_ptr<std::optional<QuantCashFillRecord>[]> block(
            new std::optional<QuantCashFillRecord>[unknown]);
        std::size_t made = 0;
        list->records.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (isKnown[i]) {
                list->records.push_back(list->known[i]);
                continue;
            }
            // The optional gives an empty slot to build in, as a record can be neither copied nor
            // default-made. With 5 entries of which 3 are known, the block has 2 slots and made
            // ends at 2.
            std::optional<QuantCashFillRecord> &record = block[made++];
            record.emplace(stored.at(qsizetype(i)));
            // This handle points at one record but owns the whole block, which lives until its
            // last handle is gone.
            list->records.push_back(QuantCashFillHandle(block, &*record));
        }
        list->known = {};
    });
    return list_->records;
}

QuantCashFills QuantCashFills::appended(QuantCashFill fill) const
{
    QuantCashFills next;
    next.list_ = std::make_shared<List>();
    List &list = *next.list_;
    // Handles are copied, not fills, and the list appended to is left unchanged.
    const std::vector<QuantCashFillHandle> &before = records();
    list.records.reserve(before.size() + 1);
    list.records.insert(list.records.end(), before.begin(), before.end());
    list.records.push_back(std::make_shared<const QuantCashFillRecord>(std::move(fill)));
    // The array is taken over only if it is already written; otherwise json() later writes the
    // entries from the records.
    if (list_ && list_->isWritten.load(std::memory_order_acquire))
        list.writtenBefore = list_->json;
    return next;
}

const JsonValue &QuantCashFills::json() const
{
    static const JsonValue none{JsonArray()};
    if (!list_)
        return none;
    if (list_->stored || list_->isWritten.load(std::memory_order_acquire))
        return list_->json;
    std::call_once(list_->done, [list = list_.get()] {
        // The list before this one's last fills, when it was written, is
        // copied once as it is (its entries shared) and the rest appended.
        JsonArray stored = list->writtenBefore.isArray() ? list->writtenBefore.asArray() : JsonArray();
        list->writtenBefore = JsonValue();
        stored.reserve(qsizetype(list->records.size()));
        // Starts after the entries taken over: with 3 written and 5 records, only records 3 and 4
        // are appended.
        for (std::size_t i = std::size_t(stored.size()); i < list->records.size(); ++i)
            stored.append(list->records[i]->json());
        list->json = std::move(stored);
        // Set after the array is in place, so a thread that sees true through the acquire load
        // also sees the finished array.
        list->isWritten.store(true, std::memory_order_release);
    });
    return list_->json;
}

} // namespace tavrin
