/*
 * Handles sign-up and password reset as a chain of separate requests. The client asks for a code,
 * then trades the code for a token tied to its account and purpose, and sends that token in the
 * "otp-token" header with the final request. The shared state carries the grant between the steps,
 * and any refusal is thrown as an AppRefusal.
 */
#include "backend/endpoints/app/auth_endpoints.h"

#include "backend/endpoints/app/app_account_fields.h"
#include "backend/demo/backend_state.h"
#include "backend/server/app_refusal.h"
#include "backend/server/app_routes.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

JsonValue sendCode(const AppCall &call, bool forSignUp)
{
    // Reading the grant validates the fields; it is not stored, and no message goes out, as
    // checkCode() compares with the code from the settings.
    const OneTimeGrant grant = AppAccountFields::account(call.body(), OneTimePurpose::verify);
    if (forSignUp && call.state.accounts.isTaken(grant.account))
        throw AppRefusal{BackendCode::accountExists, QStringLiteral("This account is already registered"), 200};
    return true;
}

JsonValue checkCode(const AppCall &call, OneTimePurpose purpose)
{
    const RequestFields body = call.body();
    const OneTimeGrant grant = AppAccountFields::account(body, purpose);
    // A missing code is read as empty text, and spaces around a typed one are ignored.
    if (body.text(u"code").value_or(QString()).trimmed() != call.state.settings.oneTimeCode)
        throw AppRefusal{BackendCode::wrongCode, QStringLiteral("The verification code is incorrect"), 200};
    JsonObject info;
    info.append(QStringLiteral("account"), grant.account);
    info.append(QStringLiteral("type"), grant.type);
    JsonObject token;
    token.append(QStringLiteral("token"), call.state.oneTimeCodes.issue(grant));
    token.append(QStringLiteral("info"), std::move(info));
    return token;
}

JsonValue registerSubmit(const AppCall &call)
{
    const RequestFields body = call.body();
    const QString token = QString::fromUtf8(call.request.header("otp-token"));
    const std::optional<OneTimeGrant> grant = call.state.oneTimeCodes.find(token, OneTimePurpose::register_);
    const qint64 type = body.integer(u"type").value_or(0);
    // Type 1 reads "mobile", any other type "email"; the result must equal the account the token
    // was issued for, so a token cannot register a different one.
    const QString account = body.text(type == 1 ? u"mobile" : u"email").value_or(QString()).trimmed();
    if (!grant || grant->type != type || grant->account != account)
        throw AppRefusal{BackendCode::otpTokenInvalid, QStringLiteral("Please verify the account again"), 200};
    const QString password = AppAccountFields::newPassword(body, u"password");
    // Checked again because the account may have been registered since its code was requested.
    if (call.state.accounts.isTaken(account))
        throw AppRefusal{BackendCode::accountExists, QStringLiteral("This account is already registered"), 200};
    // Spent only after every check has passed, so a mistyped password leaves the token usable for
    // another try.
    call.state.oneTimeCodes.spend(token);
    // Only the verified account is bound; the body's other field may hold
    // an earlier, unverified attempt.
    call.state.accounts.create(account, type, password);
    return true;
}

JsonValue resetPassword(const AppCall &call)
{
    const RequestFields body = call.body();
    const QString token = QString::fromUtf8(call.request.header("otp-token"));
    const std::optional<OneTimeGrant> grant = call.state.oneTimeCodes.find(token, OneTimePurpose::verify);
    // The account comes from the grant, not from the body. An unregistered account can get a
    // token, and is refused here with the same answer as a bad token.
    BackendAccount *account = grant ? call.state.accounts.byAccount(grant->account, grant->type) : nullptr;
    if (!account)
        throw AppRefusal{BackendCode::otpTokenInvalid, QStringLiteral("Please verify the account again"), 200};
    const QString password = AppAccountFields::newPassword(body, u"newPassword");
    call.state.oneTimeCodes.spend(token);
    call.state.accounts.setPassword(*account, password);
    return true;
}

} // namespace

void AuthEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    // Purposes pair the routes: valid-captcha issues the tokens reset-password looks up,
    // verify-register-code those for register-submit.
    AppRoutes app(routes, state);
    app.open(QStringLiteral("auth/send-captcha"), [](const AppCall &call) { return sendCode(call, false); });
    app.open(QStringLiteral("auth/send-register-code"), [](const AppCall &call) { return sendCode(call, true); });
    app.open(QStringLiteral("auth/valid-captcha"),
             [](const AppCall &call) { return checkCode(call, OneTimePurpose::verify); });
    app.open(QStringLiteral("auth/verify-register-code"),
             [](const AppCall &call) { return checkCode(call, OneTimePurpose::register_); });
    app.open(QStringLiteral("auth/register-submit"), registerSubmit);
    app.open(QStringLiteral("auth/reset-password"), resetPassword);
}

} // namespace tavrin
