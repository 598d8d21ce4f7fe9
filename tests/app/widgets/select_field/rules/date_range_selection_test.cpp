/*
 * Checks the selection rules behind the range picker without any widget: which day a tap sets,
 * which initial ranges are accepted and how a day is written. A table of tap sequences covers the
 * changes from empty to started to complete and back to started. The remaining tests build a
 * selection from a finished range or format single days.
 */
#include "app/widgets/select_field/rules/date_range_selection.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QDate march(int day) { return {2024, 3, day}; }

TEST(DateRangeSelectionTest, TapsSetStartThenEndAndStartAgain)
{
    struct Case {
        const char *name;
        QList<QDate> taps;
        QDate start;
        // An invalid end marks a range that is only started; range() must then be empty.
        QDate end;
    };
    const Case cases[] = {
        {"start then end", {march(3), march(9)}, march(3), march(9)},
        {"one day", {march(3), march(3)}, march(3), march(3)},
        {"earlier second tap is a new start", {march(9), march(3)}, march(3), QDate()},
        {"tap after a range starts again", {march(3), march(9), march(12)}, march(12), QDate()},
        {"days outside the bounds are ignored", {QDate(2023, 12, 31), march(3), QDate(2100, 1, 2)}, march(3), QDate()},
        {"the bounds themselves are offered", {QDate(2024, 1, 1), QDate(2100, 1, 1)}, QDate(2024, 1, 1),
         QDate(2100, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh selection for each case keeps the taps of one row from leading into the next.
        DateRangeSelection selection;
        for (const QDate &day : c.taps)
            selection.tap(day);
        EXPECT_EQ(selection.start(), c.start);
        EXPECT_EQ(selection.end(), c.end);
        EXPECT_EQ(selection.range().has_value(), c.end.isValid());
    }
}

TEST(DateRangeSelectionTest, TakesOnlyAnInitialRangeWithinTheBounds)
{
    EXPECT_EQ(DateRangeSelection(DateRange{march(3), march(9)}).range(), (DateRange{march(3), march(9)}));
    // A range that begins before the bounds is refused as a whole, not cut to fit; the next line
    // refuses a reversed one.
    EXPECT_FALSE(DateRangeSelection(DateRange{QDate(2023, 12, 1), march(9)}).range());
    EXPECT_FALSE(DateRangeSelection(DateRange{march(9), march(3)}).range());
    const DateRangeSelection week(DateRange{march(3), march(9)});
    // Both ends belong to the range: 3, 6 and 9 are inside, 2 and 10 outside.
    EXPECT_TRUE(week.contains(march(3)) && week.contains(march(6)) && week.contains(march(9)));
    EXPECT_FALSE(week.contains(march(2)) || week.contains(march(10)));
}

TEST(DateRangeSelectionTest, WritesDaysDayFirstWithSlashes)
{
    EXPECT_EQ(DateRange::text(march(3)), QStringLiteral("03/03/2024"));
    // The third of March reads the same with day and month swapped; this date tells the two orders
    // apart.
    EXPECT_EQ(DateRange::text(QDate(2099, 12, 31)), QStringLiteral("31/12/2099"));
}

} // namespace
} // namespace tavrin
