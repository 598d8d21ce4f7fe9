#include "app/dataSdk/enums/account_type_enum.h"
#include "app/dataSdk/models/account/change_account_verify_dto.h"
#include "app/dataSdk/models/account/id_dto.h"
#include "app/dataSdk/models/account/old_password_dto.h"
#include "app/dataSdk/models/account/otp_token_headers.h"
#include "app/dataSdk/models/account/password_forget_dto.h"
#include "app/dataSdk/models/account/user_account_dto.h"
#include "app/dataSdk/models/account/user_base_info_dto.h"
#include "app/dataSdk/models/account/user_close_account_dto.h"
#include "app/dataSdk/models/account/user_register_dto.h"
#include "app/dataSdk/models/account/user_social_dto.h"
#include "app/dataSdk/models/account/verify_code_dto.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"

namespace tavrin {
namespace {

using test::expectWritten;

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

TEST(AccountRequestModelsTest, BodiesWriteEveryKeyInOrderWithNullForNoValue)
{
    expectWritten({
        {"code to a mobile",
         UserAccountDTO{.account = s(u"+8613800000000"), .type = AccountTypeEnum::mobile}.toJson(),
         R"({"account":"+8613800000000","type":1})"},
        {"code check", VerifyCodeDTO{.account = s(u"m@example.com"), .type = AccountTypeEnum::email, .code = s(u"123456")}.toJson(),
         R"({"account":"m@example.com","type":0,"code":"123456"})"},
        {"sign-up",
         UserRegisterDTO{.email = s(u"m@example.com"), .type = AccountTypeEnum::email, .password = s(u"pw"), .confirmPassword = s(u"pw")}
             .toJson(),
         R"({"email":"m@example.com","mobile":null,"type":0,"password":"pw","confirmPassword":"pw",)"
         R"("merchantCode":null,"inviterCode":null,"activityCode":null})"},
        {"reset", PasswordForgetDTO{.newPassword = s(u"n"), .confirmPassword = s(u"n")}.toJson(),
         R"({"newPassword":"n","confirmPassword":"n"})"},
        {"change", OldPasswordDTO{.oldPassword = s(u"o"), .newPassword = s(u"n"), .confirmPassword = s(u"n")}.toJson(),
         R"({"oldPassword":"o","newPassword":"n","confirmPassword":"n"})"},
        {"new account", ChangeAccountVerifyDTO{.token = s(u"T")}.toJson(), R"({"token":"T","oldCode":null})"},
        {"nickname alone", UserBaseInfoDTO{.nickname = s(u"梅")}.toJson(),
         R"({"gender":null,"nickname":"梅","bgImg":null,"avatar":null,"description":null,"language":null})"},
        {"switches",
         UserSocialDTO{.publicEmail = true,
                       .publicTradingHistory = false,
                       .verificationFriend = true,
                       .addFriend = true,
                       .friendSearch = false,
                       .loginNotice = true,
                       .focusPriceNotice = false,
                       .tradingNotice = true,
                       .acceptBillNotice = true,
                       .acceptWaveWarning = false}
             .toJson(),
         R"({"publicEmail":true,"publicTradingHistory":false,"verificationFriend":true,"addFriend":true,)"
         R"("friendSearch":false,"loginNotice":true,"focusPriceNotice":false,"tradingNotice":true,)"
         R"("acceptBillNotice":true,"acceptWaveWarning":false,"acceptAdvertising":null})"},
        {"deletion without a reason", UserCloseAccountDTO{}.toJson(), R"({"userId":null,"reason":null})"},
        {"followed pilots query", IDDTO{}.toJson(), R"({"id":null})"},
        {"identifier", IDDTO{.id = s(u"p-9")}.toJson(), R"({"id":"p-9"})"},
        {"reset headers", AuthResetPasswordHeaders{{.otpToken = s(u"T")}}.toJson(), R"({"otp-token":"T"})"},
        {"sign-up headers", AuthRegisterSubmitHeaders{}.toJson(), R"({"otp-token":null})"},
    });
}

} // namespace
} // namespace tavrin
