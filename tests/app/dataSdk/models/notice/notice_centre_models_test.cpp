#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/notice/message_query_dto.h"
#include "app/dataSdk/models/notice/notice_response_item.h"
#include "app/dataSdk/models/notice/system_message_list_item_dto.h"

#include "app/utils/model/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(NoticeCentreModels, SystemMessage)
{
    expectJsonTable<SystemMessageListItemDTO>({
        {R"({"id":"m","title":"T","content":"{\"amount\":\"5\"}","type":2,"tplType":5,"relatedId":9,"readStatus":1,)"
         R"("gmtCreate":1700000000000})",
         R"({"id":"m","title":"T","content":"{\"amount\":\"5\"}","type":2,"tplType":5,"relatedId":"9","readStatus":1,)"
         R"("gmtCreate":1700000000000})"},
        {R"({"readStatus":"1"})", kReadFails},
    });
}

TEST(NoticeCentreModels, MessageQuery)
{
    EXPECT_EQ(written(MessageQueryDTO{}), R"({"userType":null,"type":null,"readStatus":null})");
    EXPECT_EQ(written(MessageQueryDTO{.type = WireEnum<NotificationTypeEnum>(2)}), R"({"userType":null,"type":2,"readStatus":null})");
}

TEST(NoticeCentreModels, ResponseItemWritesLocalIsoTimeAndLeavesNameOut)
{
    const ScopedTimeZone zone("Asia/Shanghai");
    NoticeResponseItem row{.id = str("m"),
                           .icon = str("i.png"),
                           .content = JsonObject{{str("amount"), str("5")}},
                           .styleType = 5,
                           .time = epochMs(1700000000000),
                           .type = WireEnum<NotificationTypeEnum>(2),
                           .name = str("System")};
    EXPECT_EQ(written(row),
              R"({"id":"m","icon":"i.png","isRead":false,"content":{"amount":"5"},"styleType":5,)"
              R"("time":"2023-11-15T06:13:20.000","type":2})");
    row.isRead = true;
    EXPECT_EQ(Json::compact(row.toJson().value(u"isRead")).toStdString(), "true");
}

} // namespace
} // namespace tavrin
