/*
 * Serves the signed-in user's account settings: password, bound account, profile and switches.
 * Each handler reads its fields from the call's body, refuses by throwing through refuse(), and
 * writes to the caller's account once its checks have passed. An account change takes two calls:
 * the first leaves a request under the user in accountChanges, and the second turns that request,
 * or the token of a checked code, into the new sign-in account. A handler that succeeds answers
 * true.
 */
#include "backend/endpoints/app/setting_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/endpoints/app/app_account_fields.h"
#include "backend/server/app_refusal.h"
#include "backend/server/app_routes.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

// Being noreturn, a call to it ends the handler, so code after a failed check can rely on the
// check, as submitChangeAccount does when it dereferences its grant.
[[noreturn]] void refuse(int code, const QString &msg) { throw AppRefusal{code, msg, 200}; }

JsonValue changePassword(const AppCall &call)
{
    const RequestFields body = call.body();
    BackendAccount &account = call.account();
    // A missing old password is compared as an empty one, so it takes the same path as a wrong
    // one.
    if (!AccountStore::passwordMatches(account, body.text(u"oldPassword").value_or(QString())))
        refuse(BackendCode::wrongPassword, QStringLiteral("The current password is incorrect"));
    call.state.accounts.setPassword(account, AppAccountFields::newPassword(body, u"newPassword"));
    return true;
}

JsonValue sendChangeCode(const AppCall &call)
{
    const OneTimeGrant grant = AppAccountFields::account(call.body(), OneTimePurpose::register_);
    // The account is read for the purpose register_, the same one submitChangeAccount looks tokens
    // up under; the two must stay equal.
    if (call.state.accounts.isTaken(grant.account))
        refuse(BackendCode::accountExists, QStringLiteral("This account is already registered"));
    call.state.accountChanges.request(call.user, grant);
    return true;
}

JsonValue submitChangeAccount(const AppCall &call)
{
    const QString token = call.body().text(u"token").value_or(QString());
    // Either the token of a checked code, or the code itself that was sent
    // to the new account this user asked for.
    std::optional<OneTimeGrant> grant = call.state.oneTimeCodes.find(token, OneTimePurpose::register_);
    // The plain code counts only when it is not empty, so a body without a token cannot match an
    // empty setting. The grant then comes from this user's own pending request, not from the
    // token.
    if (!grant && !token.isEmpty() && token == call.state.settings.oneTimeCode)
        grant = call.state.accountChanges.find(call.user);
    if (!grant)
        refuse(BackendCode::otpTokenInvalid, QStringLiteral("Please verify the new account again"));
    // Checked again here because somebody may have registered the account since the code was
    // requested.
    if (call.state.accounts.isTaken(grant->account))
        refuse(BackendCode::accountExists, QStringLiteral("This account is already registered"));
    // Token and request are used up after the last refusal, so a refused call leaves both in
    // place. The grant is held by value and stays usable below, where type 1 replaces the mobile
    // number and any other type the e-mail address.
    call.state.oneTimeCodes.spend(token);
    call.state.accountChanges.clear(call.user);
    // The old address or number is free again from here on.
    AccountProfile &profile = call.account().profile;
    (grant->type == 1 ? profile.mobile : profile.email) = grant->account;
    return true;
}

JsonValue updateProfile(const AppCall &call)
{
    const RequestFields body = call.body();
    AccountProfile &profile = call.account().profile;
    const std::optional<qint64> gender = body.integer(u"gender");
    if (gender && *gender != 1 && *gender != 2)
        refuse(BackendCode::badRequest, QStringLiteral("\"gender\" must be 1 or 2"));
    const std::optional<QString> nickname = body.text(u"nickname");
    if (nickname && nickname->trimmed().isEmpty())
        refuse(BackendCode::badRequest, QStringLiteral("The nickname must not be blank"));
    // Pairs each target field with its optional new value. These texts are stored as sent, while
    // the nickname is trimmed and must not be blank.
    const std::pair<QString *, std::optional<QString>> texts[] = {{&profile.backgroundImg, body.text(u"bgImg")},
                                                                  {&profile.avatar, body.text(u"avatar")},
                                                                  {&profile.description, body.text(u"description")},
                                                                  {&profile.language, body.text(u"language")}};
    // Every field is read before any is stored, so a refused body changes nothing.
    if (gender)
        profile.gender = *gender;
    if (nickname)
        profile.nickname = nickname->trimmed();
    for (const auto &[field, value] : texts) {
        if (value)
            *field = *value;
    }
    return true;
}

JsonValue setSocialConfig(const AppCall &call)
{
    static const QStringView switches[] = {u"publicEmail",       u"publicTradingHistory", u"verificationFriend",
                                           u"addFriend",         u"friendSearch",         u"loginNotice",
                                           u"focusPriceNotice",  u"tradingNotice",        u"acceptBillNotice",
                                           u"acceptWaveWarning", u"acceptAdvertising"};
    const RequestFields body = call.body();
    for (QStringView key : switches)
        body.boolean(key); // refuses a malformed switch before any is stored
    for (QStringView key : switches) {
        // A switch missing from the body keeps its stored value.
        if (const std::optional<bool> value = body.boolean(key))
            call.account().profile.securitySetting.insert(key.toString(), *value);
    }
    return true;
}

} // namespace

void SettingEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("setting/change-password"), changePassword);
    app.signedIn(QStringLiteral("setting/send-change-new-account-code"), sendChangeCode);
    app.signedIn(QStringLiteral("setting/submit-change-account"), submitChangeAccount);
    app.signedIn(QStringLiteral("setting/update-profile"), updateProfile);
    app.signedIn(QStringLiteral("setting/set-social-config"), setSocialConfig);
}

} // namespace tavrin
