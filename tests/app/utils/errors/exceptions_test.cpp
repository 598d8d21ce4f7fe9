/*
 * Fixes the text each exception type produces, with its prefix and its optional offset or argument
 * name, and checks that they can be caught through their common base.
 */
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(Exceptions, TextFormsCarryTheirPrefixes)
{
    struct Case {
        // A reference, so the table can hold different types without cutting them down to the
        // base; the objects are locals that outlive it.
        const TavrinException &error;
        const char *expected;
    };
    const FormatException bare;
    const FormatException withMessage(QStringLiteral("Unexpected character"));
    const FormatException withOffset(QStringLiteral("Unexpected character"), 12);
    const StateError state(QStringLiteral("No element"));
    const ArgumentError argument(QStringLiteral("Must be positive"));
    const ArgumentError named(QStringLiteral("Must be positive"), QStringLiteral("quantity"));
    const TimeoutException timeout(QStringLiteral("engine deadline"));
    const Case cases[] = {
        {bare, "FormatException"},
        {withMessage, "FormatException: Unexpected character"},
        {withOffset, "FormatException: Unexpected character (at offset 12)"},
        {state, "Bad state: No element"},
        {argument, "Invalid argument(s): Must be positive"},
        {named, "Invalid argument (quantity): Must be positive"},
        {timeout, "TimeoutException: engine deadline"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.error.toString().toStdString(), c.expected);
        // what() must carry the full text as well, for handlers that only know std::exception.
        EXPECT_STREQ(c.error.what(), c.expected);
    }
}

TEST(Exceptions, CatchableAsTheirCommonBase)
{
    try {
        throw StateError(QStringLiteral("closed"));
    } catch (const TavrinException &error) {
        // message() is the bare text, without the "Bad state: " prefix that toString() adds.
        EXPECT_EQ(error.message(), QStringLiteral("closed"));
    }
}

} // namespace
} // namespace tavrin
