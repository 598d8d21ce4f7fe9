/*
 * Holds a start and an end that are null until picked, and keeps two rules: an end never stands
 * without a start, and never lies before it.
 */
#include "app/widgets/select_field/rules/date_range_selection.h"

namespace tavrin {

namespace {

bool offered(const QDate &day) { return day.isValid() && day >= DateRange::earliest() && day <= DateRange::latest(); }

} // namespace

DateRangeSelection::DateRangeSelection(const std::optional<DateRange> &initial)
{
    // The initial range is taken whole or not at all.
    if (initial && offered(initial->start) && offered(initial->end) && initial->start <= initial->end) {
        start_ = initial->start;
        end_ = initial->end;
    }
}

void DateRangeSelection::tap(const QDate &day)
{
    if (!offered(day))
        return;
    // After 5 March, tapping 3 March moves the start; tapping 5 March again falls through and
    // makes a one-day range.
    if (!start_.isValid() || end_.isValid() || day < start_) {
        start_ = day;
        end_ = QDate();
        return;
    }
    end_ = day;
}

std::optional<DateRange> DateRangeSelection::range() const
{
    if (!start_.isValid() || !end_.isValid())
        return std::nullopt;
    return DateRange{start_, end_};
}

bool DateRangeSelection::contains(const QDate &day) const
{
    if (!start_.isValid())
        return false;
    return end_.isValid() ? day >= start_ && day <= end_ : day == start_;
}

} // namespace tavrin
