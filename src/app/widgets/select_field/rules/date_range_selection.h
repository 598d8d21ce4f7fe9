#pragma once

#include "app/widgets/select_field/rules/date_range.h"

#include <optional>

namespace tavrin {

// The range being picked in the calendar: the first tap sets the start,
// the next one the end (or a new start when it lies before the start), a
// tap after a complete range starts again. Days outside the picker's
// bounds are ignored.
class DateRangeSelection {
public:
    explicit DateRangeSelection(const std::optional<DateRange> &initial = std::nullopt);

    void tap(const QDate &day);

    QDate start() const { return start_; }
    QDate end() const { return end_; }
    // The range once both ends are set.
    std::optional<DateRange> range() const;
    bool contains(const QDate &day) const;

private:
    QDate start_;
    QDate end_;
};

} // namespace tavrin
