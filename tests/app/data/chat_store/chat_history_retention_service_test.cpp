/*
 * Checks the watermark left by clearing a room's history, which decides whether a remote record is
 * accepted, and the integer parser for ids given as text. A watermark counts for its own room only
 * and until it is removed.
 */
#include "app/data/chat_store/chat_history_retention_service.h"
#include "app/data/chat_store/chat_integer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ChatHistoryRetentionServiceTest, RecordsAtOrBelowTheWatermarkAreRefused)
{
    ChatHistoryRetentionService retention;
    retention.setClearHistoryWatermark(QStringLiteral("room"), QStringLiteral("120"));
    struct Case {
        const char *room;
        const char *serverId;
        bool accepted;
    };
    // With the watermark at 120, 0120 is equal as an integer, and the text comparison then puts it
    // below because 0 sorts before 1. An id that is no integer, or is empty, is accepted.
    const Case cases[] = {
        {"room", "119", false},  {"room", "120", false}, {"room", "121", true},
        {"room", "99", false},   // integers, not texts ("99" > "120" as text)
        {"room", "0120", false}, // equal as integers: compared as texts
        {"room", "", true},      {"room", "abc", true}, {"other", "1", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(retention.shouldAcceptRemoteRecord(QLatin1String(c.room), QLatin1String(c.serverId)), c.accepted)
            << c.room << " " << c.serverId;
    }
    retention.removeClearHistoryWatermark(QStringLiteral("room"));
    EXPECT_TRUE(retention.shouldAcceptRemoteRecord(QStringLiteral("room"), QStringLiteral("1")));
}

TEST(ChatIntegerTest, ReadsDecimalAndHexadecimalWholeNumbersOnly)
{
    struct Case {
        const char *text;
        std::optional<qint64> value;
    };
    // Outer spaces and a sign are allowed, also before 0x. One above INT64_MAX gives no value
    // instead of wrapping, while INT64_MIN must be read although its magnitude does not fit a
    // positive qint64.
    const Case cases[] = {
        {"42", 42},      {" -7 ", -7},    {"+3", 3},         {"0x1F", 31},  {"-0x10", -16},
        {"", {}},        {"1.5", {}},     {"12a", {}},       {"0x", {}},    {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", {}},      {"-9223372036854775808", INT64_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseChatInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
} // namespace tavrin
