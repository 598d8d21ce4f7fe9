#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/chat/chat_record_dto.h"
#include "app/dataSdk/models/chat/chat_record_query_dto.h"
#include "app/dataSdk/models/chat/chat_room_create_dto.h"
#include "app/dataSdk/models/chat/chat_room_dto.h"
#include "app/dataSdk/models/chat/chat_room_info_dto.h"
#include "app/dataSdk/models/chat/chat_room_member_dto.h"
#include "app/dataSdk/models/chat/chat_sync_room_state_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

constexpr const char *kEmptyRecord =
    R"({"id":null,"roomId":null,"senderId":null,"type":null,"content":null,"clientMsgId":null,"replyTo":null,)"
    R"("gmtSend":null,"sendTimestamp":null,"unreadCount":null})";

TEST(ChatModels, RoomsAndMembersAreStrict)
{
    expectJsonTable<ChatRoomDTO>({
        {R"({"roomId":"r1","type":1,"targetUserId":9})", R"({"roomId":"r1","type":1,"targetUserId":"9"})"},
        {R"({"type":"1"})", kReadFails},
    });
    expectJsonTable<ChatRoomMemberDTO>({
        {R"({"userId":4,"nickname":"N","avatar":"a","role":1})", R"({"userId":"4","nickname":"N","avatar":"a","role":1})"},
        {R"({"role":"1"})", kReadFails},
    });
    expectJsonTable<ChatRoomInfoDTO>({
        {R"({"roomId":"r","roomType":3,"roomName":"N","roomImg":"i","notice":"n","hostId":"h","masterId":"m",)"
         R"("members":["x",{"userId":"u","nickname":"U","avatar":"a","role":1},7]})",
         R"({"roomId":"r","roomType":3,"roomName":"N","roomImg":"i","notice":"n","hostId":"h","masterId":"m",)"
         R"("members":[{"userId":"u","nickname":"U","avatar":"a","role":1}]})"},
        {R"({"members":null})",
         R"({"roomId":null,"roomType":null,"roomName":null,"roomImg":null,"notice":null,"hostId":null,"masterId":null,)"
         R"("members":[]})"},
        // Unlike a record's type, a room's type is no lenient number.
        {R"({"roomType":"3"})", kReadFails},
        {R"({"members":"x"})", kReadFails},
    });
}

TEST(ChatModels, RecordReadsItsNumbersLeniently)
{
    expectJsonTable<ChatRecordDTO>({
        {R"({"id":"m1","roomId":"r","senderId":5,"type":"3","content":"hi","clientMsgId":"c1","replyTo":null,)"
         R"("gmtSend":1700000000000,"sendTimestamp":1700000000000.7,"unreadCount":"abc"})",
         R"({"id":"m1","roomId":"r","senderId":"5","type":3,"content":"hi","clientMsgId":"c1","replyTo":null,)"
         R"("gmtSend":"1700000000000","sendTimestamp":1700000000000,"unreadCount":null})"},
        {R"({"type":true,"sendTimestamp":-2.5,"unreadCount":" 4 "})",
         R"({"id":null,"roomId":null,"senderId":null,"type":null,"content":null,"clientMsgId":null,"replyTo":null,)"
         R"("gmtSend":null,"sendTimestamp":-2,"unreadCount":4})"},
        {R"({"type":"3.5","sendTimestamp":[1],"unreadCount":"99999999999999999999"})", kEmptyRecord},
        {"{}", kEmptyRecord},
    });
}

TEST(ChatModels, SyncStateDropsRecordsThatAreNoObjects)
{
    const std::string emptyRoom =
        R"({"roomId":null,"roomType":null,"roomName":null,"roomImg":null,"notice":null,"hostId":null,"masterId":null,)"
        R"("members":[]})";
    const std::string withBoth = R"({"roomId":"r","latestMsgId":"m","unreadCount":7,"latestRecord":)"
                                 + std::string(kEmptyRecord) + R"(,"roomInfo":)" + emptyRoom + "}";
    expectJsonTable<ChatSyncRoomStateDTO>({
        {R"({"latestRecord":{},"roomInfo":{},"roomId":"r","latestMsgId":"m","unreadCount":"7"})", withBoth.c_str()},
        {R"({"latestRecord":"x","roomInfo":[1]})",
         R"({"roomId":null,"latestMsgId":null,"unreadCount":0,"latestRecord":null,"roomInfo":null})"},
        {R"({"unreadCount":"many"})",
         R"({"roomId":null,"latestMsgId":null,"unreadCount":0,"latestRecord":null,"roomInfo":null})"},
        {R"({"unreadCount":2.9})",
         R"({"roomId":null,"latestMsgId":null,"unreadCount":2,"latestRecord":null,"roomInfo":null})"},
    });
}

TEST(ChatModels, RequestBodies)
{
    EXPECT_EQ(written(ChatRoomCreateDTO{.targetUserId = UserId(str("9"))}), R"({"targetUserId":"9"})");
    EXPECT_EQ(written(ChatRecordQueryDTO{.roomId = RoomId(str("r")), .beforeId = ChatMessageId(str("m9"))}),
              R"({"roomId":"r","messageType":null,"keyword":null,"beforeId":"m9","afterId":null})");
    EXPECT_EQ(written(ChatRecordQueryDTO{.roomId = RoomId(str("r")), .afterId = ChatMessageId(str("m1"))}),
              R"({"roomId":"r","messageType":null,"keyword":null,"beforeId":null,"afterId":"m1"})");
}

} // namespace
} // namespace tavrin
