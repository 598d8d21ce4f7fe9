/*
 * Checks that a count set as a plain integer reads back and writes out like the same number set as
 * JSON. Further tests cover members that hold no integer, what a staged copy carries over, and a
 * held count's first reads overlapping on several threads. Each test builds its own heads, so they
 * can run in any order.
 */
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"

#include <gtest/gtest.h>

#include <latch>
#include <limits>
#include <thread>
#include <vector>

namespace tavrin {
namespace {

using F = QuantCashStateFields;

JsonObject layout()
{
    return JsonObject{{QStringLiteral("revision"), 0}, {QStringLiteral("bar_index"), 0}};
}

TEST(QuantCashStateHead, ACountAStageSetsReadsAndWritesAsTheNumberSetAsJsonWould)
{
    // The qint64 maximum, 9223372036854775807, has no exact double, so a detour through floating
    // point would change it and fail here.
    for (const qint64 n : {qint64(0), qint64(7), qint64(-1), std::numeric_limits<qint64>::max()}) {
        for (const F::Field field : {F::revision, F::barIndex}) {
            QuantCashStateHead held;
            held.setCount(field, n);
            QuantCashStateHead asJson;
            asJson.set(field, JsonValue(n));
            EXPECT_EQ(held.count(field), n) << n;
            EXPECT_EQ(asJson.count(field), n) << n;
            EXPECT_TRUE(held.has(field));
            EXPECT_EQ(held.value(field), JsonValue(n)) << n;
            EXPECT_EQ(held.writtenInto(layout()), asJson.writtenInto(layout())) << n;
            EXPECT_EQ(held.changesWrittenInto(layout()), asJson.changesWrittenInto(layout())) << n;
        }
    }
}

TEST(QuantCashStateHead, AMemberThatIsNoIntegerHasNoCountAndASetOneReplacesAHeldCount)
{
    // 1.0 is whole in value yet gives no count, and 9223372036854775808 is one past the qint64
    // maximum.
    const struct {
        const char *name;
        JsonValue value;
    } cases[] = {
        {"text", JsonValue("7")},
        {"decimal", JsonValue(*JsonNumber::fromText(QStringView(u"1.0")))},
        {"beyond 64 bits", JsonValue(*JsonNumber::fromText(QStringView(u"9223372036854775808")))},
        {"null", JsonValue()},
    };
    for (const auto &c : cases) {
        QuantCashStateHead head;
        // Set first so that a stale 3 would show if set() left the held count behind.
        head.setCount(F::revision, 3);
        head.set(F::revision, c.value);
        EXPECT_EQ(head.count(F::revision), std::nullopt) << c.name;
        EXPECT_EQ(head.value(F::revision), c.value) << c.name;
    }
    EXPECT_EQ(QuantCashStateHead().count(F::barIndex), std::nullopt);
    EXPECT_FALSE(QuantCashStateHead().has(F::barIndex));
}

TEST(QuantCashStateHead, AStagedCopyKeepsTheHeldBarIndexUnlessTheBarMoves)
{
    QuantCashStateHead head(JsonObject{{QStringLiteral("revision"), 4}, {QStringLiteral("bar_index"), 2}});
    // Differs from the 2 given as JSON, so reading 5 from the copy proves the held count was
    // carried over.
    head.setCount(F::barIndex, 5);
    const QuantCashStateHead kept = head.stagedCopy(false);
    EXPECT_EQ(kept.count(F::barIndex), 5);
    EXPECT_EQ(kept.value(F::barIndex), JsonValue(5));
    EXPECT_FALSE(kept.has(F::revision));
    const QuantCashStateHead moved = head.stagedCopy(true);
    EXPECT_FALSE(moved.has(F::barIndex));
    EXPECT_EQ(moved.count(F::barIndex), std::nullopt);
}

TEST(QuantCashStateHead, AHeldCountReadOnManyThreadsAtOnceIsWrittenOnce)
{
    constexpr int kThreads = 8;
    QuantCashStateHead head;
    head.setCount(F::revision, 1234567);
    std::latch start(kThreads);
    // One slot per thread, so the writes need no lock; the slots are read only after the joins.
    std::vector<const JsonValue *> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // Releases all eight threads together, so their first value() calls can overlap.
            start.arrive_and_wait();
            // Keeps the address, since equal values alone would not show that the threads share
            // one JsonValue.
            seen[std::size_t(i)] = &head.value(F::revision);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const JsonValue *value : seen) {
        EXPECT_EQ(value, seen.front());
        EXPECT_EQ(*value, JsonValue(1234567));
    }
}

} // namespace
} // namespace tavrin
