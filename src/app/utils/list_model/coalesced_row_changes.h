#pragma once

#include "app/utils/clock/timer.h"

#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

// Gathers the rows of a list that changed in place and reports them once
// per frame interval, as one span from the first to the last changed row,
// so a burst of quote updates costs the views one repaint a frame. The
// interval runs on the current clock (virtual time in tests) from the first
// change after a report. Rows inserted or removed meanwhile shift the span;
// a span whose rows are all removed is dropped.
class CoalescedRowChanges {
public:
    using Report = std::function<void(int first, int last)>;

    static constexpr std::chrono::milliseconds kFrameInterval{16};

    explicit CoalescedRowChanges(Report report, std::chrono::milliseconds interval = kFrameInterval);
    CoalescedRowChanges(const CoalescedRowChanges &) = delete;
    CoalescedRowChanges &operator=(const CoalescedRowChanges &) = delete;

    void rowChanged(int row);
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    // Forgets the pending span (the whole list was replaced).
    void clear();

    bool isPending() const { return span_.has_value(); }

private:
    struct Span {
        int first;
        int last;
    };

    void report();

    Report report_;
    std::chrono::milliseconds interval_;
    std::optional<Span> span_;
    Timer timer_;
};

} // namespace tavrin
