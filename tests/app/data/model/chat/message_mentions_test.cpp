/*
 * Checks that a mention list is parsed from a message's extra text and that a user id is looked up
 * in it.
 */
#include "app/data/model/chat/message_mentions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(MessageMentionsTest, ParseMsgExtNeedsTheObjectOfAMentionList)
{
    const auto ext = parseMsgExt(QStringLiteral(R"({"at":[{"userId":"12","nickName":"a-b"}],"x":1})"));
    ASSERT_TRUE(ext);
    ASSERT_EQ(ext->at.size(), 1);
    EXPECT_EQ(ext->at[0].userId, QStringLiteral("12"));
    EXPECT_EQ(ext->at[0].nickName, QStringLiteral("a-b"));
    // Malformed text gives an empty result, not an exception, and one bad entry spoils the whole
    // list.
    for (const char *bad : {"", "{}", "[]", "not json", R"({"at":{}})", R"({"at":[1]})",
                            R"({"at":[{"userId":12,"nickName":"a"}]})", R"({"at":[{"userId":"12"}]})"}) {
        EXPECT_FALSE(parseMsgExt(QString::fromUtf8(bad))) << bad;
    }
}

TEST(MessageMentionsTest, IsAtComparesTheSignedInUserId)
{
    const QString ext = QStringLiteral(R"({"at":[{"userId":"7","nickName":"x"},{"userId":"12","nickName":"y"}]})");
    EXPECT_TRUE(isAt(ext, QStringLiteral("12")));
    // 1 is a prefix of 12, so only a comparison of whole ids gives false.
    EXPECT_FALSE(isAt(ext, QStringLiteral("1")));
    // With no user id, nobody counts as mentioned.
    EXPECT_FALSE(isAt(ext, std::nullopt));
    EXPECT_FALSE(isAt(QStringLiteral("{}"), QStringLiteral("12")));
    EXPECT_FALSE(isAt(QString(), QStringLiteral("12")));
}

} // namespace
} // namespace tavrin
