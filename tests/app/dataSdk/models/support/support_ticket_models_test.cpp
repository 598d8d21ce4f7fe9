/*
 * Pins the JSON form of the support ticket models in both directions. Answer models go through a
 * table whose rows hold an input and either the JSON expected back or the mark for a failed read.
 * Request bodies are built in code and compared with their exact text, so key order and written
 * nulls count. The message and attachment fixtures are used on their own and again inside the
 * ticket detail, which ties the nested form to the standalone one.
 */
#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/support/app_ticket_attachment_dto.h"
#include "app/dataSdk/models/support/app_ticket_attachment_save_dto.h"
#include "app/dataSdk/models/support/app_ticket_create_result_dto.h"
#include "app/dataSdk/models/support/app_ticket_detail_dto.h"
#include "app/dataSdk/models/support/app_ticket_dto.h"
#include "app/dataSdk/models/support/app_ticket_message_dto.h"
#include "app/dataSdk/models/support/app_ticket_query_dto.h"
#include "app/dataSdk/models/support/app_ticket_reply_dto.h"
#include "app/dataSdk/models/support/app_ticket_submit_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

// Serves as input and as expected output, so its keys must stay in the order the model writes them
// and its values in the form it writes, such as times in milliseconds.
constexpr const char *kMessage =
    R"({"id":"m","ticketId":"t","senderType":"AGENT","senderId":"a","visibility":"PUBLIC","messageType":"TEXT",)"
    R"("content":"hello","contentJson":"{}","clientMsgId":"c","gmtCreate":1700000000000,"gmtUpdate":1700000000001})";
// Also both input and expected output. It fills the field "type" directly; the other keys that can
// supply that field are tried in the attachment table below.
constexpr const char *kAttachment =
    R"({"id":"f","ticketId":"t","messageId":"m","fileName":"s.png","fileUrl":"u","objectKey":"k","mimeType":"image/png",)"
    R"("type":"image","fileSize":2048,"uploadedByType":"CUSTOMER","uploadedById":"c","gmtCreate":1700000000000})";

TEST(SupportTicketModels, TicketOfTheList)
{
    // A time given in seconds is written in milliseconds: gmtUpdate 1700000000 comes back as
    // 1700000000000, while gmtCreate, already in milliseconds, stays as it is. The count is
    // strict: the text "2" makes the whole read fail instead of becoming 2 or null.
    expectJsonTable<AppTicketDTO>({
        {R"({"id":"t","ticketNo":"T-1","status":1,"subStatus":"WAITING_CUSTOMER_REPLY","waitingOn":"CUSTOMER",)"
         R"("category":"deposit","priority":"urgent","title":"T","content":"C","relatedRefNo":"o1","attachmentCount":2,)"
         R"("gmtCreate":1700000000000,"gmtUpdate":1700000000})",
         R"({"id":"t","ticketNo":"T-1","status":1,"subStatus":"WAITING_CUSTOMER_REPLY","waitingOn":"CUSTOMER",)"
         R"("category":"deposit","priority":"urgent","title":"T","content":"C","relatedRefNo":"o1","attachmentCount":2,)"
         R"("gmtCreate":1700000000000,"gmtUpdate":1700000000000})"},
        {R"({"attachmentCount":"2"})", kReadFails},
    });
}

TEST(SupportTicketModels, DetailReadsPriorityFromEitherKeyAndAlwaysHasLists)
{
    // Wrapping kAttachment in a std::string is what makes the + chain compile, because a literal
    // and a char pointer cannot be added to each other.
    const std::string full =
        R"({"id":"t","ticketNo":"T-1","source":"APP","category":"c","problemType":"p","priority":"high","status":1,)"
        R"("subStatus":"RESOLVED","waitingOn":"AGENT","title":"T","content":"C","relatedRefNo":null,"ownerName":"Agent",)"
        R"("isOverdue":false,"isWaitingCustomer":true,"attachments":[)"
        + std::string(kAttachment) + R"(],"messages":[)" + kMessage
        + R"(],"firstReplyAt":1700000000000,"lastReplyAt":1700000000000,"lastCustomerReplyAt":null,)"
          R"("lastAgentReplyAt":1700000000000,"gmtCreate":1700000000000,"gmtUpdate":1700000000000})";
    // Builds the output for a detail with nothing set but its priority. The value is pasted in as
    // raw JSON, so a text must bring its own quotes and a bare null stays null. Both lists appear
    // as [] and not as null.
    auto onlyPriority = [](const char *value) {
        return std::string(R"({"id":null,"ticketNo":null,"source":null,"category":null,"problemType":null,"priority":)")
             + value
             + R"(,"status":null,"subStatus":null,"waitingOn":null,"title":null,"content":null,"relatedRefNo":null,)"
               R"("ownerName":null,"isOverdue":null,"isWaitingCustomer":null,"attachments":[],"messages":[],)"
               R"("firstReplyAt":null,"lastReplyAt":null,"lastCustomerReplyAt":null,"lastAgentReplyAt":null,)"
               R"("gmtCreate":null,"gmtUpdate":null})";
    };
    // These strings are named locals because the table below takes their c_str() pointers, which
    // are valid only while the strings live.
    const std::string none = onlyPriority("null");
    const std::string urgent = onlyPriority(R"("urgent")");
    const std::string high = onlyPriority(R"("high")");
    // A non-null priorityKey wins over priority, so "high" beats "urgent"; a null one gives way to
    // priority. Lists that are missing or null both come out as [], but a list holding something
    // other than an object, such as [1], fails the read.
    expectJsonTable<AppTicketDetailDTO>({
        {full.c_str(), full.c_str()},
        {"{}", none.c_str()},
        {R"({"priority":"urgent"})", urgent.c_str()},
        {R"({"priorityKey":"high","priority":"urgent"})", high.c_str()},
        {R"({"priorityKey":null,"priority":"urgent","attachments":null,"messages":null})", urgent.c_str()},
        {R"({"messages":[1]})", kReadFails},
    });
}

TEST(SupportTicketModels, MessageAndAttachment)
{
    expectJsonTable<AppTicketMessageDTO>({{kMessage, kMessage}});
    // Like onlyPriority above, this pastes raw JSON into an otherwise null attachment, leaving
    // "type" as the one field that varies.
    auto typed = [](const char *type) {
        return std::string(R"({"id":null,"ticketId":null,"messageId":null,"fileName":null,"fileUrl":null,"objectKey":null,)"
                           R"("mimeType":null,"type":)")
             + type + R"(,"fileSize":null,"uploadedByType":null,"uploadedById":null,"gmtCreate":null})";
    };
    const std::string image = typed(R"("image")");
    const std::string zero = typed(R"("0")");
    const std::string doc = typed(R"("doc")");
    // A null "type" lets fileType supply the value, but a "type" with text wins over it, so "doc"
    // stays although fileType says "image". The number 0 becomes the text "0" and is not taken for
    // a missing value. attachmentType is read too. fileSize accepts no text, so "2048" fails.
    expectJsonTable<AppTicketAttachmentDTO>({
        {kAttachment, kAttachment},
        {R"({"type":null,"fileType":"image"})", image.c_str()},
        {R"({"fileType":0})", zero.c_str()},
        {R"({"type":"doc","fileType":"image"})", doc.c_str()},
        {R"({"attachmentType":"image"})", image.c_str()},
        {R"({"fileSize":"2048"})", kReadFails},
    });
    // Status 0 must come back as 0; treating zero as absent would turn it into null.
    expectJsonTable<AppTicketCreateResultDTO>({
        {R"({"id":"t","ticketNo":"T-1","status":0,"subStatus":"NEW","gmtCreate":1700000000000})",
         R"({"id":"t","ticketNo":"T-1","status":0,"subStatus":"NEW","gmtCreate":1700000000000})"},
    });
}

TEST(SupportTicketModels, RequestBodiesAlwaysWriteTheirAttachmentLists)
{
    // An unset keyword is still written, as null, instead of being left out of the body.
    EXPECT_EQ(written(AppTicketQueryDTO{.statusGroup = str("processing")}), R"({"statusGroup":"processing","keyword":null})");
    // The parentheses of written(...) keep the commas between the fields from splitting the
    // macro's arguments. No attachments are set here, and the body must still carry an empty list.
    EXPECT_EQ(written(AppTicketSubmitDTO{.category = str("deposit"),
                                         .priority = str("normal"),
                                         .title = str("T"),
                                         .content = str("C"),
                                         .clientMsgId = ClientMessageId(str("app_1700000000000000"))}),
              R"({"category":"deposit","priority":"normal","relatedRefNo":null,"title":"T","content":"C",)"
              R"("clientMsgId":"app_1700000000000000","attachments":[]})");
    // Designated initializers must follow the order in which the fields are declared, so moving a
    // field in the struct can stop this from compiling.
    const AppTicketAttachmentSaveDTO screenshot{.name = str("s.png"),
                                                .url = str("u"),
                                                .type = str("image"),
                                                .objectKey = str("k"),
                                                .mimeType = str("image/png"),
                                                .size = 2048};
    // The fields left out here are written as null in their usual places, and the attachment is
    // nested as an object whose size is a number, not a text.
    EXPECT_EQ(written(AppTicketSubmitDTO{.category = str("c"), .relatedRefNo = str("o1"), .attachments = {screenshot}}),
              R"({"category":"c","priority":null,"relatedRefNo":"o1","title":null,"content":null,"clientMsgId":null,)"
              R"("attachments":[{"name":"s.png","url":"u","type":"image","objectKey":"k","mimeType":"image/png","size":2048}]})");
    EXPECT_EQ(written(AppTicketReplyDTO{.id = TicketId(str("t")), .content = str("thanks"), .clientMsgId = ClientMessageId(str("app_reply_1"))}),
              R"({"id":"t","content":"thanks","clientMsgId":"app_reply_1","attachments":[]})");
}

} // namespace
} // namespace tavrin
