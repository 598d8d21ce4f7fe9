#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace tavrin {

// Values by index, growing at the end, that can let their oldest go: an
// index keeps its meaning after the values before it were dropped, so a
// live session's series keep their indices while holding only the values
// their readers still reach. The storage is moved down only once as many
// values were dropped as are kept, so dropping costs O(1) a value and the
// storage stays under twice what is kept.
template <typename T>
class TrailingValues {
public:
    TrailingValues() = default;
    explicit TrailingValues(size_t size, const T &value = T()) : values_(size, value) {}

    qsizetype size() const noexcept { return offset_ + qsizetype(values_.size()); }
    bool empty() const noexcept { return size() == 0; }
    // The first index still held.
    qsizetype first() const noexcept { return first_; }

    const T &operator[](size_t index) const
    {
        Q_ASSERT(qsizetype(index) >= first_ && qsizetype(index) < size());
        return values_[index - size_t(offset_)];
    }
    T &operator[](size_t index)
    {
        Q_ASSERT(qsizetype(index) >= first_ && qsizetype(index) < size());
        return values_[index - size_t(offset_)];
    }
    const T &back() const { return values_.back(); }
    void push_back(T value) { values_.push_back(std::move(value)); }
    // Grows or shrinks the end; never below the first index held.
    void resize(size_t size, const T &value = T())
    {
        Q_ASSERT(qsizetype(size) >= first_);
        values_.resize(size - size_t(offset_), value);
    }

    // Lets the values before `index` go (at most up to the end).
    void forget(qsizetype index)
    {
        first_ = std::max(first_, std::min(index, size()));
        const qsizetype dropped = first_ - offset_;
        if (dropped < kMinimumMove || dropped < qsizetype(values_.size()) - dropped)
            return;
        values_.erase(values_.begin(), values_.begin() + dropped);
        offset_ = first_;
    }

    // Every value, for a computation over the whole: only while none was let go.
    const std::vector<T> &all() const
    {
        Q_ASSERT(offset_ == 0 && first_ == 0);
        return values_;
    }

private:
    static constexpr qsizetype kMinimumMove = 1024;
    std::vector<T> values_;
    qsizetype offset_ = 0; // the index of values_[0]
    qsizetype first_ = 0;  // the first index held, at or after offset_
};

} // namespace tavrin
