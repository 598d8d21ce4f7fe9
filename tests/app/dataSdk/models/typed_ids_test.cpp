/*
 * Checks that ids of different kinds cannot be mixed up and that models carry them unchanged. The
 * static_asserts do the first part while compiling, so a breach stops the build before a test
 * runs. The table test does the second: through() binds a model and one of its id fields, and the
 * resulting function reads a fixture, takes the id's text with idText() and writes the model back.
 * A last loop covers ids that go out as JSON numbers and must be refused if their text is not one.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/data/model/trade/bank_card_info.h"
#include "app/dataSdk/models/chat/chat_room_dto.h"
#include "app/dataSdk/models/chat/chat_sync_room_state_dto.h"
#include "app/dataSdk/models/content/article_list_item_dto.h"
#include "app/dataSdk/models/content/comment_dto.h"
#include "app/dataSdk/models/content/comment_reply_dto.h"
#include "app/dataSdk/models/copy_trading/pilot_followed_vo.h"
#include "app/dataSdk/models/social/friend_request_item_dto.h"
#include "app/dataSdk/models/social/group_dto.h"
#include "app/dataSdk/models/support/app_ticket_attachment_dto.h"
#include "app/dataSdk/models/support/app_ticket_create_result_dto.h"
#include "app/dataSdk/models/support/app_ticket_dto.h"
#include "app/dataSdk/models/support/app_ticket_message_dto.h"
#include "app/dataSdk/models/support/cms_live_session_dto.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/ids/article_id.h"
#include "app/utils/ids/chat_message_id.h"
#include "app/utils/ids/client_message_id.h"
#include "app/utils/ids/comment_id.h"
#include "app/utils/ids/friend_request_id.h"
#include "app/utils/ids/group_id.h"
#include "app/utils/ids/pilot_id.h"
#include "app/utils/ids/reward_id.h"
#include "app/utils/ids/room_id.h"
#include "app/utils/ids/ticket_id.h"
#include "app/utils/ids/ticket_message_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/money/order_id.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace tavrin {
namespace {

using namespace test;

// Ids of one kind are never made from, assigned from or compared with
// another kind, nor made from a text without saying so.
static_assert(!std::is_constructible_v<UserId, GroupId>);
// Construction is one-way, so group and room are checked in both directions: this line and the
// next are not the same test.
static_assert(!std::is_constructible_v<GroupId, RoomId>);
static_assert(!std::is_constructible_v<RoomId, GroupId>);
static_assert(!std::is_constructible_v<PilotId, UserId>);
static_assert(!std::is_constructible_v<ChatMessageId, ClientMessageId>);
static_assert(!std::is_constructible_v<CommentId, ArticleId>);
static_assert(!std::is_constructible_v<TicketMessageId, TicketId>);
// Assignment is checked apart from construction because a type can offer an assignment operator
// without a matching constructor.
static_assert(!std::is_assignable_v<UserId &, FriendRequestId>);
static_assert(!std::is_constructible_v<RewardId, OrderId>);
// The rule holds for whole lists as well: a QStringList cannot pass as a list of user ids in one
// step.
static_assert(!std::is_constructible_v<QList<UserId>, QStringList>);
// This asks about implicit conversion only. Writing UserId(text) stays possible, and the last loop
// of this file relies on it.
static_assert(!std::is_convertible_v<QString, UserId>);
static_assert(!std::equality_comparable_with<UserId, GroupId>);
static_assert(!std::equality_comparable_with<RoomId, ChatMessageId>);

// The text of the id a model holds, optional or not.
template <typename Id>
QString idText(const Id &id)
{
    // Taken for a plain id. For an optional one the overload below is the more specialized
    // template, so the compiler prefers it.
    return id.text();
}
template <typename Id>
QString idText(const std::optional<Id> &id)
{
    // The marker keeps an absent id apart from one with empty text. No row expects it, so a field
    // that was not read fails with a readable message.
    return id ? id->text() : QStringLiteral("<none>");
}

// One kind of id as a model holds it: a fixture of that model, the text
// the id must read as, and the fixture written back by the model.
struct IdCase {
    // Shown in the trace when a row fails, so it should tell rows of the same model apart.
    const char *kind;
    // Input and expected output at once. It therefore needs the model's keys in writing order,
    // with nulls spelled out and no extra spaces.
    const char *fixture;
    const char *text;
    // The std::function hides the model's type, which lets rows for different models sit in one
    // array.
    std::function<std::pair<QString, std::string>(const JsonObject &)> readAndWrite;
};

// Model and Member are both deduced from the member pointer, so a row names only the field. Model
// is the class that declares the field; for an inherited one that would be the base class, not the
// class named in the row.
template <typename Model, typename Member>
std::function<std::pair<QString, std::string>(const JsonObject &)> through(Member Model::*member)
{
    // The member pointer is captured by value, as the returned function is called long after this
    // one has ended.
    return [member](const JsonObject &json) {
        const Model model = Model::fromJson(json);
        // Both results come from the same model object, so the id that is checked is the one that
        // is written back.
        return std::pair{idText(model.*member), written(model)};
    };
}

TEST(TypedIds, EachKindReadsItsKeyAndWritesItBackByteForByte)
{
    // Ids that sit next to each other in a fixture have different values, so reading the wrong key
    // shows: the comment row has id "r", parentId "c" and rootId "c0", and only "c0" passes. The
    // pilot id "0700" must keep its leading zero, which a detour through a number would lose. In
    // the live session rows the ids are JSON numbers: 3 must read as the text "3" and go back
    // without quotes, and the negative room -1024 must keep its sign.
    const IdCase cases[] = {
        {"user", R"({"roomId":"r1","type":1,"targetUserId":"9"})", "9", through(&ChatRoomDTO::targetUserId)},
        {"user of a group", R"({"groupId":"g","roomId":"r","groupName":"G","ownerId":"o","status":0,"members":[],"gmtCreate":null})", "o", through(&GroupDTO::ownerId)},
        {"group", R"({"groupId":"g","roomId":"r","groupName":"G","ownerId":"o","status":0,"members":[],"gmtCreate":null})", "g", through(&GroupDTO::groupId)},
        {"room", R"({"roomId":"r1","type":1,"targetUserId":"9"})", "r1", through(&ChatRoomDTO::roomId)},
        {"article", R"({"id":"c","articleId":"a","commenterId":"u","nickname":"N","avatar":"av","context":"hi","status":0,)"
         R"("likeCount":1,"liked":false,"replyCount":0,"replies":[],"gmtCreate":1700000000000})", "a", through(&CommentDTO::articleId)},
        {"comment", R"({"id":"r","parentId":"c","rootId":"c0","commenterId":"u2","nickname":"M","avatar":"m","replyToUserId":"u",)"
         R"("replyToUserNickname":"N","context":"yo","likeCount":0,"liked":false,"gmtCreate":1700000000000})", "c0", through(&CommentReplyDTO::rootId)},
        {"client message", R"({"id":"m","ticketId":"t","senderType":"AGENT","senderId":"a","visibility":"PUBLIC","messageType":"TEXT",)"
         R"("content":"hello","contentJson":"{}","clientMsgId":"c","gmtCreate":1700000000000,"gmtUpdate":1700000000001})", "c", through(&AppTicketMessageDTO::clientMsgId)},
        {"ticket", R"({"id":"f","ticketId":"t","messageId":"m","fileName":"s.png","fileUrl":"u","objectKey":"k","mimeType":"image/png",)"
         R"("type":"image","fileSize":2048,"uploadedByType":"CUSTOMER","uploadedById":"c","gmtCreate":1700000000000})", "t", through(&AppTicketAttachmentDTO::ticketId)},
        {"ticket message", R"({"id":"f","ticketId":"t","messageId":"m","fileName":"s.png","fileUrl":"u","objectKey":"k","mimeType":"image/png",)"
         R"("type":"image","fileSize":2048,"uploadedByType":"CUSTOMER","uploadedById":"c","gmtCreate":1700000000000})", "m", through(&AppTicketAttachmentDTO::messageId)},
        {"pilot", R"({"pilotId":"0700","userId":"u","name":"N","avatar":"a","profitShareRate":"0.15","tradingProfit":"-1.5","totalProfit":"2"})", "0700", through(&PilotFollowedVO::pilotId)},
        {"friend request", R"({"applicationId":"1","fromUserId":"2","targetUserId":"3","fromName":"N","avatar":"a","content":"c",)"
         R"("status":1,"gmtCreate":1700000000000,"isRead":true})", "1", through(&FriendRequestItemDTO::applicationId)},
        {"chat message", R"({"roomId":"r","latestMsgId":"m","unreadCount":7,"latestRecord":null,"roomInfo":null})", "m", through(&ChatSyncRoomStateDTO::latestMsgId)},
        {"article of the list", R"({"id":"a1","userId":"u","nickname":null,"avatar":null,"title":null,"titleIcon":null,"context":null,)"
         R"("resourceType":null,"reviewerCount":null,"commentCount":null,"likeCount":null,"liked":null,"favorite":null,)"
         R"("gmtCreate":null,"resourceList":null})", "a1", through(&ArticleListItemDTO::id)},
        {"ticket of the list", R"({"id":"t","ticketNo":"T-1","status":1,"subStatus":null,"waitingOn":null,"category":null,"priority":null,)"
         R"("title":null,"content":null,"relatedRefNo":"o1","attachmentCount":null,"gmtCreate":null,"gmtUpdate":null})", "t", through(&AppTicketDTO::id)},
        {"ticket created", R"({"id":"1200002","ticketNo":"TK1","status":0,"subStatus":null,"gmtCreate":null})", "1200002", through(&AppTicketCreateResultDTO::id)},
        {"message of a ticket", R"({"id":"m","ticketId":"t","senderType":"AGENT","senderId":"a","visibility":"PUBLIC","messageType":"TEXT",)"
         R"("content":"hello","contentJson":"{}","clientMsgId":"c","gmtCreate":1700000000000,"gmtUpdate":1700000000001})", "m", through(&AppTicketMessageDTO::id)},
        {"user of a bank card", R"({"id":"1","userId":"u1","bankCountry":"CN","bankCity":"Beijing","bankName":"BOC",)"
         R"("bankAddress":"1 Fuxingmen","swiftCode":"BKCHCNBJ","bankAccount":"6222","holderName":"Mei",)"
         R"("holderAddress":"Shanghai","status":"1"})", "u1", through(&BankCardInfo::userId)},
        {"user of a live session, a number", R"({"sessionId":11,"mmId":2,"userId":3,"agentId":null,"agentUserId":100090,"roomId":1024,"status":1,)"
         R"("message":"hello","gmtCreate":1700000000000,"gmtUpdate":null})", "3", through(&CmsLiveSessionDTO::userId)},
        {"agent's user of a live session", R"({"sessionId":11,"mmId":2,"userId":3,"agentId":null,"agentUserId":100090,"roomId":1024,"status":1,)"
         R"("message":"hello","gmtCreate":1700000000000,"gmtUpdate":null})", "100090", through(&CmsLiveSessionDTO::agentUserId)},
        {"room of a live session, a number", R"({"sessionId":11,"mmId":2,"userId":3,"agentId":null,"agentUserId":100090,"roomId":-1024,"status":1,)"
         R"("message":"hello","gmtCreate":1700000000000,"gmtUpdate":null})", "-1024", through(&CmsLiveSessionDTO::roomId)},
    };
    for (const IdCase &row : cases) {
        SCOPED_TRACE(row.kind);
        // The fixture is parsed anew for each row, and the model is created and dropped inside the
        // call, so rows cannot affect one another.
        const auto [text, out] = row.readAndWrite(jsonObject(row.fixture));
        EXPECT_EQ(text, QString::fromUtf8(row.text));
        // Compares the full text, so a changed key order, a dropped null or a number turned into a
        // text fails here even when the id itself was right. Since out is a std::string, the
        // contents are compared and not the pointers.
        EXPECT_EQ(out, row.fixture);
    }

    // An id the wire carries as a number is written back as that number:
    // one made from other text has none to write.
    for (const char *notANumber : {"u-1", " 3", "03", "+3", ""}) {
        // An empty trace is the row with the empty text, and the space in " 3" is part of the
        // input.
        SCOPED_TRACE(notANumber);
        // "03" and "+3" could be turned into 3, but then the written id would no longer match the
        // text the model holds, so they are refused like "u-1". The error is an ArgumentError, the
        // kind for a bad value given by code, and no partial JSON is returned.
        EXPECT_THROW(CmsLiveSessionDTO{.userId = UserId(QString::fromUtf8(notANumber))}.toJson(), ArgumentError);
    }
}

} // namespace
} // namespace tavrin
