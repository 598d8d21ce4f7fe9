/*
 * Pins which rewards are shown and which are dropped as repeats. Times are passed to the filter as
 * plain milliseconds, so no clock is involved. A reward is recognised by its message id, or by a
 * key made from its content when the id is empty.
 */
#include "app/widgets/reward/reward_duplicate_filter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavrin {
namespace {

// Fixes name and type, so rewards differ only by amount and user. Without an amount the field
// stays unset, which is not the same as zero.
OrderCommissionDTO reward(std::optional<const char *> amount, const char *userId = "7")
{
    OrderCommissionDTO dto;
    dto.userId = QString::fromLatin1(userId);
    dto.name = QStringLiteral("Ann");
    dto.type = 5;
    if (amount)
        dto.amount = Decimal::parse(QByteArrayView(*amount));
    return dto;
}

TEST(RewardDuplicateFilterTest, ShowsPositiveRewardsOncePerTwoSeconds)
{
    struct Event {
        qint64 atMs;
        const char *msgId;
        std::optional<const char *> amount;
        bool shown;
    };
    struct Case {
        const char *name;
        std::vector<Event> events;
    };
    // The window includes its last millisecond: 2000 is refused, 2001 is shown. It runs from the
    // reward that was shown, so the repeat at 1900 doesn't push it to 3900 and 2500 passes.
    const Case cases[] = {
        {"same id within 2 s, again after 3 s", {{0, "m1", "1", true}, {1500, "m1", "1", false}, {3000, "m1", "1", true}}},
        {"the window ends after 2000 ms", {{0, "m1", "1", true}, {2000, "m1", "1", false}, {2001, "m1", "1", true}}},
        {"a repeat does not renew the window", {{0, "m1", "1", true}, {1900, "m1", "1", false}, {2500, "m1", "1", true}}},
        {"no id: same content, one text form", {{0, "", "12.50", true}, {10, "", "12.5", false}}},
        {"no id: another amount", {{0, "", "12.5", true}, {10, "", "12.51", true}}},
        {"a refused amount is not recorded", {{0, "m1", "-5", false}, {10, "m1", "5", true}}},
        {"zero and absent amounts", {{0, "m1", "0", false}, {0, "m2", std::nullopt, false}, {0, "m3", "0.01", true}}},
        {"ids and contents are kept apart", {{0, "m1", "1", true}, {0, "", "1", true}, {0, "m2", "1", true}}},
    };
    for (const Case &c : cases) {
        // A new filter for each case, since the cases reuse the same ids from time zero.
        RewardDuplicateFilter filter;
        for (const Event &event : c.events) {
            EXPECT_EQ(filter.accept(reward(event.amount), QString::fromLatin1(event.msgId), event.atMs), event.shown)
                << c.name << " at " << event.atMs;
        }
    }
}

TEST(RewardDuplicateFilterTest, ContentKeyJoinsTheFieldsWithAbsentOnesEmpty)
{
    // The key holds the amount without trailing zeros, which is why "12.50" and "12.5" count as
    // one reward. An empty reward still yields the three separators.
    EXPECT_EQ(RewardDuplicateFilter::contentKey(reward("12.50")), QStringLiteral("7|Ann|5|12.5"));
    EXPECT_EQ(RewardDuplicateFilter::contentKey(OrderCommissionDTO{}), QStringLiteral("|||"));
    // A different user with the same amount is another reward.
    RewardDuplicateFilter filter;
    EXPECT_TRUE(filter.accept(reward("1", "7"), QString(), 0));
    EXPECT_TRUE(filter.accept(reward("1", "8"), QString(), 0));
}

} // namespace
} // namespace tavrin
