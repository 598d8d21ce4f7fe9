/*
 * Checks how a range of items is split over threads, by passing in work that leaves traces: a
 * count per item, the thread that did it, or the bounds of each part. The traces are read only
 * after the call has returned, when the work is done. Failures are told apart by throwing the
 * item's own index as the text, so the exception that reaches the caller shows which item won.
 */
#include "app/utils/async/two_halves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavrin {
namespace {

// Every item is worked once; a long range has its first half on another
// thread and its second on the caller's.
TEST(InTwoHalves, WorksEveryItemOnceAndALongRangesFirstHalfElsewhere)
{
    const std::thread::id caller = std::this_thread::get_id();
    // The lengths lie on both sides of the threshold, where the split sets in, plus an empty range
    // and an odd one that has no equal halves.
    for (const std::size_t count : {std::size_t(0), std::size_t(1), kTwoHalvesFrom - 1, kTwoHalvesFrom,
                                    kTwoHalvesFrom + 1, std::size_t(10001)}) {
        std::vector<int> worked(count, 0);
        std::vector<std::thread::id> by(count);
        inTwoHalves(count, [&](std::size_t first, std::size_t end) {
            for (std::size_t i = first; i < end; ++i) {
                // Needs no lock, since the two halves write to different elements; an item worked
                // twice would show as 2.
                ++worked[i];
                by[i] = std::this_thread::get_id();
            }
        });
        EXPECT_TRUE(std::all_of(worked.begin(), worked.end(), [](int n) { return n == 1; })) << count;
        // An empty range has no front() or back() to look at, while all_of above holds for it
        // trivially.
        if (count == 0)
            continue;
        EXPECT_EQ(by.back(), caller) << count;
        if (count < kTwoHalvesFrom)
            EXPECT_EQ(by.front(), caller) << count << ": a short range stays on the caller's thread";
        else
            EXPECT_NE(by.front(), caller) << count;
    }
}

// Of failing items the earliest is told, whichever half holds it.
TEST(InTwoHalves, TellsTheEarliestFailure)
{
    // Covers a failure on each side of the middle, one on the second side alone, both sides at
    // once next to the middle (4999 and 5000), and two on the same side, where the loop throws at
    // 5000 and never gets to 5001.
    const struct {
        std::vector<std::size_t> failing;
        std::string told;
    } cases[] = {
        {{10, 9000}, "10"}, {{9000}, "9000"}, {{4999, 5000}, "4999"}, {{5000, 5001}, "5000"}, {{9999}, "9999"},
    };
    for (const auto &c : cases) {
        try {
            inTwoHalves(10000, [&](std::size_t first, std::size_t end) {
                for (std::size_t i = first; i < end; ++i) {
                    if (std::find(c.failing.begin(), c.failing.end(), i) != c.failing.end())
                        throw std::runtime_error(std::to_string(i));
                }
            });
            ADD_FAILURE() << c.told << ": nothing was told";
        } catch (const std::runtime_error &failure) {
            EXPECT_EQ(failure.what(), c.told);
        }
    }
}

// In parts, every item is worked once, the parts are consecutive and none
// is shorter than half the threshold; the earliest failure is told.
TEST(InParts, WorksEveryItemOnceInConsecutivePartsAndTellsTheEarliestFailure)
{
    // The parts asked for are an upper limit: a range of exactly the threshold gives two parts of
    // half the threshold though four are allowed, and twice the threshold is the first length here
    // to give all four.
    const struct {
        std::size_t count;
        std::size_t parts;
        std::size_t expectedParts;
    } cases[] = {{kTwoHalvesFrom - 1, 4, 1}, {kTwoHalvesFrom, 4, 2}, {kTwoHalvesFrom * 2, 4, 4},
                 {200000, 4, 4},             {200000, 1, 1},         {200001, 3, 3}};
    for (const auto &c : cases) {
        std::vector<int> worked(c.count, 0);
        std::mutex guard;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        inParts(c.count, c.parts, [&](std::size_t first, std::size_t end) {
            for (std::size_t i = first; i < end; ++i)
                ++worked[i];
            // All parts append to this one vector, unlike the counts above, which are separate
            // elements.
            const std::lock_guard lock(guard);
            ranges.emplace_back(first, end);
        });
        EXPECT_TRUE(std::all_of(worked.begin(), worked.end(), [](int n) { return n == 1; })) << c.count;
        // Parts may finish in any order, so they are put in order of their start before neighbours
        // are compared.
        std::sort(ranges.begin(), ranges.end());
        ASSERT_EQ(ranges.size(), c.expectedParts) << c.count << " in " << c.parts;
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            EXPECT_EQ(ranges[r].first, r == 0 ? 0 : ranges[r - 1].second);
            if (ranges.size() > 1) {
                EXPECT_GE(ranges[r].second - ranges[r].first, kTwoHalvesFrom / 2);
            }
        }
        EXPECT_EQ(ranges.back().second, c.count);
    }
    for (const std::size_t failing : {std::size_t(10), std::size_t(50001), std::size_t(150000), std::size_t(199999)}) {
        try {
            inParts(200000, 4, [&](std::size_t first, std::size_t end) {
                for (std::size_t i = first; i < end; ++i) {
                    // Later items fail too, to compete with the one expected. For 10 these are
                    // 50007, 100007 and 150007, in other parts that may throw sooner; 7 lies
                    // before 10 and so does not fail.
                    if (i == failing || (i > failing && i % 50000 == 7))
                        throw std::runtime_error(std::to_string(i));
                }
            });
            ADD_FAILURE() << failing << ": nothing was told";
        } catch (const std::runtime_error &failure) {
            EXPECT_EQ(failure.what(), std::to_string(failing));
        }
    }
}

} // namespace
} // namespace tavrin
