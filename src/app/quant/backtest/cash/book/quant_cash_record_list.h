#pragma once

#include "app/utils/json/json_value.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tavrin {

// A list of a cash book's state (its fills, its protection groups): shared
// immutable records, in one shared list that never changes once shared.
// Appending or replacing makes a new list that holds the same records
// (none is copied), so states and histories that share records share the
// list or its records, and a check of what an earlier audit proved
// compares them by identity. A made list's stored form is written at its
// first read, of the records' own maps, onto the stored list it was made
// from when that one was written; a stored list's records are read at the
// first look at one (a journal's reader hands on states whose lists
// nobody reads).
//
// Record: made from a stored value (Record(const JsonValue &)), with its
// stored form (json()) and isStoredAs(value), whether value is the very
// storage of its map.
template <typename Record>
class QuantCashRecordList {
public:
    using Handle = std::shared_ptr<const Record>;

    QuantCashRecordList() = default;
    // A stored list, its records read at the first look at one. Entries
    // that are the very storage of the records of known at their place
    // are known's records (and a list that is known's own stored list is
    // known itself); known's records are read now.
    static QuantCashRecordList read(const JsonArray &stored, const QuantCashRecordList *known = nullptr)
    {
        if (known && known->list_ && known->size() == stored.size() && known->json().asArray().isSharedWith(stored))
            return *known;
        QuantCashRecordList list;
        list.list_ = std::make_shared<List>();
        list.list_->stored = true;
        list.list_->json = stored;
        list.list_->isWritten.store(true, std::memory_order_release);
        if (known)
            list.list_->known = known->records();
        return list;
    }

    qsizetype size() const noexcept
    {
        if (!list_)
            return 0;
        return list_->stored ? list_->json.asArray().size() : qsizetype(list_->records.size());
    }
    const Record &at(qsizetype index) const { return *handle(index); }
    const Handle &handle(qsizetype index) const { return records()[std::size_t(index)]; }
    // Every record, in the list's order.
    const std::vector<Handle> &handles() const { return records(); }
    // This list with record after its records.
    QuantCashRecordList appended(Handle record) const
    {
        QuantCashRecordList next = madeFrom(1);
        next.list_->records.push_back(std::move(record));
        return next;
    }
    // The record at index replaced: in place when this list is one no
    // other holds and nobody read yet (a draft's own), else in a new list.
    void replace(qsizetype index, Handle record)
    {
        if (!list_ || list_->stored || list_.use_count() > 1 || list_->isWritten.load(std::memory_order_acquire))
            *this = madeFrom(0);
        list_->records[std::size_t(index)] = std::move(record);
        list_->rewritten.push_back(index);
    }

    // Whether both are the one list.
    bool isSharedWith(const QuantCashRecordList &other) const noexcept { return list_ == other.list_; }

    // The stored list (a JSON array of the records' maps).
    const JsonValue &json() const
    {
        static const JsonValue none{JsonArray()};
        if (!list_)
            return none;
        if (list_->isWritten.load(std::memory_order_acquire))
            return list_->json;
        std::call_once(list_->done, [list = list_.get()] {
            // The list this one was made from, when it was written, is
            // copied once as it is (its entries shared); the entries
            // replaced since are written in their place and the rest
            // appended.
            JsonArray stored = list->writtenBefore.isArray() ? list->writtenBefore.asArray() : JsonArray();
            list->writtenBefore = JsonValue();
            for (const qsizetype index : list->rewritten) {
                if (index < stored.size())
                    stored.replace(index, list->records[std::size_t(index)]->json());
            }
            list->rewritten = {};
            stored.reserve(qsizetype(list->records.size()));
            for (std::size_t i = std::size_t(stored.size()); i < list->records.size(); ++i)
                stored.append(list->records[i]->json());
            list->json = std::move(stored);
            list->isWritten.store(true, std::memory_order_release);
        });
        return list_->json;
    }

private:
    struct List {
        std::vector<Handle> records;
        bool stored = false; // json is the list as given, records read from it once
        std::once_flag done; // records read (stored) or json written (made)
        JsonValue json;
        // A stored list's records by place to take when they are its
        // entries' very storage (until the records are read).
        std::vector<Handle> known;
        // The records of the written list this one was made from, as that
        // stored list (until this one's is written), but for those this
        // one replaced since (rewritten, by index).
        JsonValue writtenBefore;
        std::vector<qsizetype> rewritten;
        std::atomic<bool> isWritten = false; // json is written
    };

    // A new made list of this one's records, room for more records after
    // them.
    QuantCashRecordList madeFrom(std::size_t more) const
    {
        QuantCashRecordList next;
        next.list_ = std::make_shared<List>();
        List &list = *next.list_;
        const std::vector<Handle> &before = records();
        list.records.reserve(before.size() + more);
        list.records.insert(list.records.end(), before.begin(), before.end());
        // A list not written yet may be being written on another thread:
        // only a written one's stored form is read.
        if (list_ && list_->isWritten.load(std::memory_order_acquire))
            list.writtenBefore = list_->json;
        return next;
    }

    const std::vector<Handle> &records() const
    {
        static const std::vector<Handle> none;
        if (!list_)
            return none;
        if (!list_->stored)
            return list_->records;
        std::call_once(list_->done, [list = list_.get()] { readRecords(*list); });
        return list_->records;
    }

    static void readRecords(List &list)
    {
        const JsonArray &stored = list.json.asArray();
        const std::size_t count = std::size_t(stored.size());
        std::vector<bool> isKnown(count, false);
        std::size_t unknown = 0;
        for (std::size_t i = 0; i < count; ++i) {
            isKnown[i] = i < list.known.size() && list.known[i]->isStoredAs(stored.at(qsizetype(i)));
            unknown += isKnown[i] ? 0 : 1;
        }
        // The records read here are made in one block (a restored history
        // is read whole), each handle sharing the block.
        const std::shared_ptr<std::optional<Record>[]> block(new std::optional<Record>[unknown]);
        std::size_t made = 0;
        list.records.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (isKnown[i]) {
                list.records.push_back(list.known[i]);
                continue;
            }
            std::optional<Record> &record = block[made++];
            record.emplace(stored.at(qsizetype(i)));
            list.records.push_back(Handle(block, &*record));
        }
        list.known = {};
    }

    // Never changed once shared, but for its one reading or writing.
    std::shared_ptr<List> list_;
};

} // namespace tavrin
