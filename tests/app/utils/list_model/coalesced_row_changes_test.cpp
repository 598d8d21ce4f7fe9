/*
 * Checks how changed rows are gathered into one span and reported once per interval, and how that
 * span follows inserts and removals made while it waits. A virtual clock stands in for real time,
 * so a report comes only when a test advances it, and each report is recorded as a first and last
 * row.
 */
#include "app/utils/list_model/coalesced_row_changes.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

struct Case {
    const char *name;
    std::vector<int> changed;
    std::pair<int, int> removed; // first, count (count 0: an insert of one row at first)
    // First and last row, both included; empty when no report may come.
    std::optional<std::pair<int, int>> reported;
};

TEST(CoalescedRowChangesTest, StructuralChangesShiftOrDropThePendingSpan)
{
    // The span reaches from the lowest to the highest changed row: 3 and 5 give 3 to 5, with row 4
    // inside though it never changed. Removing rows 1 and 2 turns 4 to 6 into 2 to 4; a row
    // inserted at 4 turns 3 to 5 into 3 to 6.
    const Case cases[] = {
        {"removal before the span moves it up", {4, 6}, {1, 2}, std::pair{2, 4}},
        {"removal inside the span shrinks it", {3, 5}, {4, 1}, std::pair{3, 4}},
        {"removal of the span's first row", {3, 5}, {3, 1}, std::pair{3, 4}},
        {"removal of the span's last row", {3, 5}, {5, 1}, std::pair{3, 4}},
        {"removal after the span keeps it", {3, 5}, {6, 3}, std::pair{3, 5}},
        {"removal of every changed row drops it", {4}, {4, 1}, std::nullopt},
        {"removal around the span drops it", {3, 5}, {2, 5}, std::nullopt},
        {"insert before the span moves it down", {3, 5}, {0, 0}, std::pair{4, 6}},
        {"insert inside the span widens it", {3, 5}, {4, 0}, std::pair{3, 6}},
        {"insert after the span keeps it", {3, 5}, {6, 0}, std::pair{3, 5}},
    };
    for (const Case &c : cases) {
        VirtualClock clock;
        // Set up before `changes` and, by reverse order of destruction, undone after it, so the
        // virtual clock is in force for its whole life.
        const Clock::Override use(clock);
        std::vector<std::pair<int, int>> reports;
        CoalescedRowChanges changes([&reports](int first, int last) { reports.emplace_back(first, last); });
        for (int row : c.changed)
            changes.rowChanged(row);
        if (c.removed.second == 0)
            changes.rowsInserted(c.removed.first, 1);
        else
            changes.rowsRemoved(c.removed.first, c.removed.second);
        clock.advanceBy(CoalescedRowChanges::kFrameInterval);
        if (c.reported)
            EXPECT_EQ(reports, (std::vector{*c.reported})) << c.name;
        else
            EXPECT_TRUE(reports.empty()) << c.name;
        // Holds for dropped spans too: no timer may stay behind with nothing to report.
        EXPECT_EQ(clock.pendingTimers(), 0u) << c.name;
    }
}

TEST(CoalescedRowChangesTest, TheIntervalStartsAtTheFirstChangeAfterAReport)
{
    VirtualClock clock;
    const Clock::Override use(clock);
    std::vector<std::pair<int, int>> reports;
    CoalescedRowChanges changes([&reports](int first, int last) { reports.emplace_back(first, last); }, 16ms);
    changes.rowChanged(2);
    clock.advanceBy(10ms);
    changes.rowChanged(7); // joins the running interval
    clock.advanceBy(5ms);
    EXPECT_TRUE(reports.empty());
    // The sixteenth millisecond since row 2 changed. Had row 7 restarted the interval, the report
    // would be due only at 26.
    clock.advanceBy(1ms);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{2, 7}}));
    clock.advanceBy(100ms); // nothing changed: no timer, no report
    EXPECT_EQ(reports.size(), 1u);
    // A report empties the span, so this one is row 1 alone and not 1 to 7.
    changes.rowChanged(1);
    clock.advanceBy(16ms);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{2, 7}, {1, 1}}));
}

} // namespace
} // namespace tavrin
