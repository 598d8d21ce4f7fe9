/*
 * Checks how the user models read and write JSON, including the exact text of read errors. Rows
 * pair an input with either the JSON expected back or a message beginning with FormatException.
 * The login record is the widest case, as it nests three sections with different rules for
 * numbers, texts and times. The last test sets two models side by side that use the same key,
 * oldUser, with different types.
 */
#include "app/dataSdk/models/user/user_auth_info_dto.h"
#include "app/dataSdk/models/user/user_info_root_dto.h"
#include "app/dataSdk/models/user/user_status_dto.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"

namespace tavrin {
namespace {

using test::expectReadWrite;

// What an empty userInfo object is written as. It is a separate constant so that the login test
// can place it inside a larger expected text.
constexpr const char *kNullUserInfo =
    R"({"avatar":null,"nickName":null,"userNumber":null,"role":null,"exp":null,"id":null,"language":null,)"
    R"("openStatus":null,"kycStatus":null,"openPilotStatus":null,"hasBindBank":null})";

TEST(UserModelsTest, LoginRecordWritesItsThreeSectionsByTheirOwnWriters)
{
    // The first piece is made a std::string so that + can append the char pointer kNullUserInfo.
    // Here isQuestionCompleted is null while questionCompleted is true: they are two separate
    // keys, and setting one must not fill the other.
    const std::string onlyQuestion =
        std::string(R"({"userInfo":)") + kNullUserInfo +
        R"(,"securitySetting":{"twoStep":null,"ip":null,"hostName":null,"acceptAdvertising":null,)"
        R"("acceptWaveWarning":null,"acceptBillNotice":null,"loginNotice":null,"focusPriceNotice":null,)"
        R"("tradingNotice":null,"exceptionLogin":null,"publicEmail":null,"publicInfo":null,)"
        R"("publicTradingHistory":null,"publicTrading":null,"isQuestionCompleted":null,"friendSearch":null,)"
        R"("addFriend":null,"verificationFriend":null,"tradeOrderBy":null,"questionCompleted":true},)"
        R"("personalInfo":null})";
    // The first row mixes forms that come back changed: kycStatus 1.0 becomes 1, the 1 in
    // tradeOrderBy becomes "1", fansNumber 3 becomes "3", and birth "946684800", a text in
    // seconds, becomes the number 946684800000. In the second row an empty section is written with
    // all its keys as null, while a missing one is a single null. Error messages give just the
    // innermost key, so a bad value inside userInfo is reported as "kycStatus" without the
    // section's name.
    expectReadWrite<UserInfoRootDTO>({
        {R"({"userInfo":{"avatar":"a.png","nickName":"Mei","userNumber":"100200","role":"user","exp":12,)"
         R"("id":"u1","language":"zh-CN","openStatus":1,"kycStatus":1.0,"openPilotStatus":2,"hasBindBank":false},)"
         R"("securitySetting":{"twoStep":true,"ip":"10.0.0.1","hostName":"pc","acceptAdvertising":false,)"
         R"("acceptWaveWarning":true,"acceptBillNotice":true,"loginNotice":true,"focusPriceNotice":false,)"
         R"("tradingNotice":true,"exceptionLogin":false,"publicEmail":false,"publicInfo":true,)"
         R"("publicTradingHistory":false,"publicTrading":true,"isQuestionCompleted":true,"friendSearch":true,)"
         R"("addFriend":true,"verificationFriend":false,"tradeOrderBy":["time",1],"questionCompleted":false},)"
         R"("personalInfo":{"email":"m@example.com","mobile":"+86 138","gender":2,"description":"hi",)"
         R"("birth":"946684800","title":"Pilot","titleIcon":"p.png","backgroundImg":"bg.png","country":"CN",)"
         R"("countryText":"China","city":"SH","cityText":"Shanghai","fansNumber":3,"focusNumber":"4",)"
         R"("articleNumber":"0"}})",
         R"({"userInfo":{"avatar":"a.png","nickName":"Mei","userNumber":"100200","role":"user","exp":12,)"
         R"("id":"u1","language":"zh-CN","openStatus":1,"kycStatus":1,"openPilotStatus":2,"hasBindBank":false},)"
         R"("securitySetting":{"twoStep":true,"ip":"10.0.0.1","hostName":"pc","acceptAdvertising":false,)"
         R"("acceptWaveWarning":true,"acceptBillNotice":true,"loginNotice":true,"focusPriceNotice":false,)"
         R"("tradingNotice":true,"exceptionLogin":false,"publicEmail":false,"publicInfo":true,)"
         R"("publicTradingHistory":false,"publicTrading":true,"isQuestionCompleted":true,"friendSearch":true,)"
         R"("addFriend":true,"verificationFriend":false,"tradeOrderBy":["time","1"],"questionCompleted":false},)"
         R"("personalInfo":{"email":"m@example.com","mobile":"+86 138","gender":2,"description":"hi",)"
         R"("birth":946684800000,"title":"Pilot","titleIcon":"p.png","backgroundImg":"bg.png","country":"CN",)"
         R"("countryText":"China","city":"SH","cityText":"Shanghai","fansNumber":"3","focusNumber":"4",)"
         R"("articleNumber":"0"}})"},
        {R"({"userInfo":{},"securitySetting":{"questionCompleted":true}})", onlyQuestion.c_str()},
        {R"({"userInfo":{"kycStatus":"1"}})", R"(FormatException: "kycStatus": expected int, found string "1")"},
        {R"({"personalInfo":"none"})", R"(FormatException: "personalInfo": expected object, found string "none")"},
        {R"({"securitySetting":{"tradeOrderBy":"time"}})",
         R"(FormatException: "tradeOrderBy": expected list, found string "time")"},
    });
}

// Sharing one reader for oldUser between the two models would break one of them: 1 is valid in the
// first and an error in the second, and true is the other way round.
TEST(UserModelsTest, OldUserIsAnIntInTheAuthInfoAndABoolInTheStatus)
{
    // Empty and absent texts stay apart: description "" comes back as "", and mobile null as null.
    // The zeros in status and openPilotStatus are values too and must not turn into null.
    expectReadWrite<UserAuthInfoDTO>({
        {R"({"userId":"u1","userNumber":"100200","nickname":"Mei","mobile":null,"email":"m@example.com",)"
         R"("avatar":"a.png","gender":1,"status":0,"bgImg":"bg.png","language":"en","description":"",)"
         R"("hasBindBank":true,"hasBindEmail":true,"hasBindMobile":false,"openPilotStatus":0,"openStatus":1,)"
         R"("kycStatus":1,"clId":"c","mmId":"m","bcId":"b","inviterId":null,"oldUser":1})",
         R"({"userId":"u1","userNumber":"100200","nickname":"Mei","mobile":null,"email":"m@example.com",)"
         R"("avatar":"a.png","gender":1,"status":0,"bgImg":"bg.png","language":"en","description":"",)"
         R"("hasBindBank":true,"hasBindEmail":true,"hasBindMobile":false,"openPilotStatus":0,"openStatus":1,)"
         R"("kycStatus":1,"clId":"c","mmId":"m","bcId":"b","inviterId":null,"oldUser":1})"},
        {R"({"oldUser":true})", R"(FormatException: "oldUser": expected int, found bool)"},
    });
    // The account section lacks errorData and gets it back as null, while the empty errorData of
    // kyc stays "". oldExpireAt is written as the same 1735689600 it was read as, unlike birth in
    // the login record, which is scaled to milliseconds. The last row shows that a wrong type
    // inside a section fails the whole read, and that the message names "status" but not "kyc".
    expectReadWrite<UserStatusDTO>({
        {R"({"stageOrder":1,"totalOrder":3,"kyc":{"status":1,"code":"KYC","remark":null,"errorData":""},)"
         R"("account":{"status":3,"code":"FIRST_REVIEW","remark":"blurred photo"},"applicationStatus":3,)"
         R"("openStatus":0,"openPilotStatus":0,"hasBindBank":false,"oldUser":true,"oldExpireAt":1735689600})",
         R"({"stageOrder":1,"totalOrder":3,"kyc":{"status":1,"code":"KYC","remark":null,"errorData":""},)"
         R"("account":{"status":3,"code":"FIRST_REVIEW","remark":"blurred photo","errorData":null},)"
         R"("applicationStatus":3,"openStatus":0,"openPilotStatus":0,"hasBindBank":false,"oldUser":true,)"
         R"("oldExpireAt":1735689600})"},
        {R"({"oldUser":1})", R"(FormatException: "oldUser": expected bool, found number 1)"},
        {R"({"kyc":{"status":"1"}})", R"(FormatException: "status": expected int, found string "1")"},
    });
}

} // namespace
} // namespace tavrin
