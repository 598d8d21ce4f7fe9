/*
 * Merges changed rows into one pending span, which a timer started by the first change hands to
 * the callback. Insertions and removals adjust the span meanwhile, so its row numbers keep
 * matching the list.
 */
#include "app/utils/list_model/coalesced_row_changes.h"

#include "app/utils/clock/clock.h"

#include <algorithm>

namespace tavrin {

CoalescedRowChanges::CoalescedRowChanges(Report report, std::chrono::milliseconds interval)
    : report_(std::move(report)), interval_(interval)
{
}

void CoalescedRowChanges::rowChanged(int row)
{
    if (span_) {
        span_->first = std::min(span_->first, row);
        span_->last = std::max(span_->last, row);
    } else {
        span_ = Span{row, row};
    }
    if (!timer_.isActive())
        timer_ = Clock::current().singleShot(interval_, [this] { report(); });
}

void CoalescedRowChanges::rowsInserted(int first, int count)
{
    if (!span_ || count <= 0)
        return;
    // Span 3..5 with two rows inserted at 3 becomes 5..7; inserted at 4 it becomes 3..7, taking in
    // the new rows.
    if (first <= span_->first)
        span_->first += count;
    if (first <= span_->last)
        span_->last += count;
}

void CoalescedRowChanges::rowsRemoved(int first, int count)
{
    if (!span_ || count <= 0)
        return;
    const int last = first + count - 1;
    // Rows before the span move it up; removed rows inside it shrink it.
    const auto shifted = [first, last, count](int row, bool isEnd) {
        if (row < first)
            return row;
        if (row > last)
            return row - count;
        // Removing 5..6 from span 3..6 leaves 3..4; removing 2..7 gives 2..1, which means nothing
        // is left.
        return isEnd ? first - 1 : first;
    };
    const int newFirst = shifted(span_->first, false);
    const int newLast = shifted(span_->last, true);
    if (newLast < newFirst)
        clear();
    else
        span_ = Span{newFirst, newLast};
}

void CoalescedRowChanges::clear()
{
    span_.reset();
    // Otherwise the next change would find the timer active and be reported early.
    timer_.cancel();
}

void CoalescedRowChanges::report()
{
    // Emptied before the callback, so a change made from inside it starts a new span.
    const std::optional<Span> span = std::exchange(span_, std::nullopt);
    if (span)
        report_(span->first, span->last);
}

} // namespace tavrin
