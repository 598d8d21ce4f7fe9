#include "app/utils/log/log_excerpt.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(LogExcerpt, ShortTextStaysWholeAndLongTextIsCutWithItsLength)
{
    EXPECT_EQ(logExcerpt(u"abc", 3), QStringLiteral("abc"));
    EXPECT_EQ(logExcerpt(u"abcd", 3), QStringLiteral("abc... (4 characters)"));

    const QString frame(1'000'000, u'x');
    const QString excerpt = logExcerpt(frame);
    EXPECT_EQ(excerpt, QString(kLogExcerptLength, u'x') + QStringLiteral("... (1000000 characters)"));
}

TEST(LogExcerpt, NeverEndsInHalfASurrogatePair)
{
    // "a" then U+1F600 (two UTF-16 units): a cut after two units would
    // split the pair.
    const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    EXPECT_EQ(logExcerpt(text, 2), QStringLiteral("a... (4 characters)"));
}

} // namespace
} // namespace tavrin
