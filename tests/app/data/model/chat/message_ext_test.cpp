/*
 * Checks the JSON form of a message's mention list, both read from text and written from a value
 * built in code.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/data/model/chat/message_ext.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(MessageExtPayload, MentionsAreStrict)
{
    // An unknown key is dropped when written back, but a missing, null or wrongly typed field
    // fails the whole read, as with the number 42 for userId.
    expectJsonTable<MessageExt>({
        {R"({"at":[]})", R"({"at":[]})"},
        {R"({"at":[{"userId":"42","nickName":"Trader","extra":1}]})", R"({"at":[{"userId":"42","nickName":"Trader"}]})"},
        {R"({"at":[{"userId":42,"nickName":"Trader"}]})", kReadFails},
        {R"({"at":[{"userId":"42"}]})", kReadFails},
        {R"({"at":[{"userId":"42","nickName":null}]})", kReadFails},
        {R"({"at":[1]})", kReadFails},
        {R"({"at":null})", kReadFails},
        {"{}", kReadFails},
    });
}

TEST(MessageExtPayload, ComposerText)
{
    const MessageExt ext{.at = {{.userId = UserId(str("42")), .nickName = str("Trader")}}};
    EXPECT_EQ(written(ext), R"({"at":[{"userId":"42","nickName":"Trader"}]})");
}

} // namespace
} // namespace tavrin
