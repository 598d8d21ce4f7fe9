#pragma once

#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/utils/json/json_value.h"

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// Forms the entries a log keeps unformed (a long run's entry per bar) when
// they are read.
class QuantReplayLogSource {
public:
    virtual ~QuantReplayLogSource() = default;
    // The entry kept at position ref of the source, with its bar and sort
    // key.
    virtual QuantReplayLog entry(int ref, int barIndex, int sequence) const = 0;
};

// A replay log, read-only and cheap to copy: a million-bar run's log keeps
// per bar entry only its bar, its sort key and where its record lies, and
// forms the entry's texts when it is read. Entries made by hand (orders,
// the controller's own execution log) are kept formed. Copies and slices
// share everything.
class QuantReplayLogList {
public:
    // An entry the source forms when it is read: its bar, its sort key and
    // its position in the source.
    struct Unformed {
        int barIndex = 0;
        int sequence = 0;
        int ref = 0;
    };

    QuantReplayLogList() = default;
    // Entries already formed, in their order.
    QuantReplayLogList(std::vector<QuantReplayLog> entries);
    // The source's entries and the formed ones in bar order, then by sort
    // key; on equal keys the source's come first, each kind in the order
    // given.
    QuantReplayLogList(std::shared_ptr<const QuantReplayLogSource> source, std::vector<Unformed> unformed,
                       std::vector<QuantReplayLog> formed);

    // As the standard containers count.
    size_t size() const noexcept { return size_t(end_ - begin_); }
    bool empty() const noexcept { return size() == 0; }
    QuantReplayLog at(qsizetype index) const;
    QuantReplayLog operator[](qsizetype index) const { return at(index); }
    QuantReplayLog front() const { return at(0); }
    QuantReplayLog back() const { return at(count() - 1); }
    // Without forming the entry.
    int barIndex(qsizetype index) const { return row(index).barIndex; }
    int sequence(qsizetype index) const { return row(index).sequence; }

    // The first count entries.
    QuantReplayLogList first(qsizetype count) const;
    // These entries after the given formed ones.
    QuantReplayLogList after(const std::vector<QuantReplayLog> &leading) const;
    // The entries whose bar is at most the given one, in their order.
    QuantReplayLogList upToBar(int barIndex) const;

    // Where a list taken from a QuantReplayLogStore lies in it: the
    // store's identity and the places of its first entry and past its last
    // among every entry the store ever took. None for other lists and for
    // slices that leave out entries in between.
    struct StoreSpan {
        const void *store = nullptr;
        qsizetype first = 0;
        qsizetype end = 0;
    };
    std::optional<StoreSpan> storeSpan() const;

    std::vector<QuantReplayLog> toVector() const;
    operator std::vector<QuantReplayLog>() const { return toVector(); }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QuantReplayLog;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QuantReplayLog;

        const_iterator() = default;
        const_iterator(const QuantReplayLogList *list, qsizetype index) : list_(list), index_(index) {}
        QuantReplayLog operator*() const { return list_->at(index_); }
        const_iterator &operator++() { ++index_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++index_; return was; }
        const_iterator &operator--() { --index_; return *this; }
        const_iterator &operator+=(qsizetype n) { index_ += n; return *this; }
        const_iterator operator+(qsizetype n) const { return {list_, index_ + n}; }
        const_iterator operator-(qsizetype n) const { return {list_, index_ - n}; }
        qsizetype operator-(const const_iterator &other) const { return index_ - other.index_; }
        QuantReplayLog operator[](qsizetype n) const { return list_->at(index_ + n); }
        bool operator==(const const_iterator &other) const { return index_ == other.index_; }
        auto operator<=>(const const_iterator &other) const { return index_ <=> other.index_; }

    private:
        const QuantReplayLogList *list_ = nullptr;
        qsizetype index_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count()}; }

private:
    friend class QuantReplayLogBuilder;
    friend class QuantReplayLogStore;

    // An entry: the source's when ref is not negative, else the formed
    // entry at -1 - ref.
    using Row = Unformed;

    qsizetype count() const noexcept { return end_ - begin_; }
    const Row &row(qsizetype index) const { return (*rows_)[size_t(begin_ + index)]; }

    std::shared_ptr<const QuantReplayLogSource> source_;
    std::shared_ptr<const std::vector<QuantReplayLog>> formed_;
    std::shared_ptr<const std::vector<Row>> rows_;
    qsizetype begin_ = 0;
    qsizetype end_ = 0;
    // Set on lists a store hands out, and kept by `first`.
    std::shared_ptr<const int> storeIdentity_;
    qsizetype storeFirst_ = 0;
};

} // namespace tavrin
