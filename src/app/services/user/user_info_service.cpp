/*
 * Keeps the signed-in user's fields by sending each key down one of two routes. The two token keys
 * go through setSecret into memory and on to the credential store; the other keys go straight to
 * the key-value store. rawValue makes the same split for reads, so callers use one set of keys for
 * both. Writes run detached, and a token read is answered from memory without waiting for them.
 * restoreTokens fills that memory from the credential store, and gives way to any token change
 * made while it was waiting.
 */
#include "app/services/user/user_info_service.h"

#include "app/services/account/account_session.h"
#include "app/services/credentials/credential_store.h"
#include "app/services/user/social_config_sender.h"
#include "app/services/user/user_info_hooks.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/storage/key_value_store.h"

namespace tavrin {

namespace {

// Picks the route in writeKey and removeKey. rawValue names the same two keys itself and setSecret
// picks between two members, so a further secret needs a change in those places too.
bool isSecret(UserStoreKey key)
{
    return key == UserStoreKey::token || key == UserStoreKey::refreshToken;
}

// Hands one token to the credential store without waiting. A failure keeps
// the token in memory for this run; the log line names the entry only.
QCoro::Task<void> keepInCredentialStore(std::shared_ptr<CredentialStore> credentials, QString name,
                                        std::optional<QString> secret)
{
    // The parameters are taken by value, so they live in the coroutine's frame and stay valid if
    // the service is destroyed while the store is still working. No secret means the entry is to
    // be removed.
    try {
        if (secret)
            co_await credentials->write(name, *secret);
        else
            co_await credentials->remove(name);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("UserInfoService: the OS credential store did not take \"%1\"; "
                              "the value of this run stays in memory only")
                   .arg(name),
               &error);
    }
}

} // namespace

UserInfoService::UserInfoService(KeyValueStore &storage, std::shared_ptr<CredentialStore> credentials)
    : storage_(&storage), credentials_(std::move(credentials))
{
}

UserInfoService::~UserInfoService() = default;

QString UserInfoService::tokenPresentKey()
{
    return QStringLiteral("token.present");
}

QCoro::Task<void> UserInfoService::restoreTokens()
{
    if (!storage_->read<bool>(tokenPresentKey()).value_or(false))
        co_return;
    // Everything needed after the first wait is taken now, because the service may be gone or its
    // tokens changed by the time a read completes. The shared copy keeps the credential store
    // alive through both reads.
    const AliveToken::Watch alive = alive_.watch();
    const quint64 generation = secretsGeneration_;
    const std::shared_ptr<CredentialStore> credentials = credentials_;
    std::optional<QString> access;
    std::optional<QString> refresh;
    // Both reads go to locals, so when the second one fails the members stay as they were instead
    // of holding an access token alone.
    try {
        access = co_await credentials->read(userStoreKeyValue(UserStoreKey::token));
        refresh = co_await credentials->read(userStoreKeyValue(UserStoreKey::refreshToken));
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("UserInfoService: the tokens could not be read from the OS credential store"), &error);
        co_return;
    }
    // The life check must come first: the generation is a member and cannot be read once the
    // service is gone. Example: a restore that began at generation 0 while setToken ran finds 2,
    // one step for each token, and drops what it read.
    if (alive.expired() || generation != secretsGeneration_)
        co_return;
    accessToken_ = std::move(access);
    refreshToken_ = std::move(refresh);
}

std::optional<JsonValue> UserInfoService::rawValue(UserStoreKey key) const
{
    if (key == UserStoreKey::token)
        return accessToken_ ? std::optional<JsonValue>(*accessToken_) : std::nullopt;
    if (key == UserStoreKey::refreshToken)
        return refreshToken_ ? std::optional<JsonValue>(*refreshToken_) : std::nullopt;
    return storage_->read<JsonValue>(userStoreKeyValue(key));
}

std::optional<JsonValue> UserInfoService::storedUserId() const
{
    return rawValue(UserStoreKey::id);
}

void UserInfoService::updateOne(UserStoreKey key, JsonValue value)
{
    writeKey(key, std::move(value));
}

void UserInfoService::writeKey(UserStoreKey key, JsonValue value)
{
    if (isSecret(key)) {
        // Checked before setSecret runs, so a value of the wrong type leaves the memory copy and
        // the generation untouched.
        if (!value.isString())
            throw ArgumentError(QStringLiteral("a token is a text"), userStoreKeyValue(key));
        setSecret(key, value.asString());
        return;
    }
    startDetached(storage_->write(userStoreKeyValue(key), std::move(value)), QStringLiteral("storing a user field"));
}

void UserInfoService::removeKey(UserStoreKey key)
{
    if (isSecret(key)) {
        setSecret(key, std::nullopt);
        return;
    }
    startDetached(storage_->remove(userStoreKeyValue(key)), QStringLiteral("removing a user field"));
}

void UserInfoService::setSecret(UserStoreKey key, std::optional<QString> secret)
{
    // Moves for a removal too, so a sign-out during a restore is not undone by the tokens that
    // restore has read.
    ++secretsGeneration_;
    (key == UserStoreKey::token ? accessToken_ : refreshToken_) = secret;
    // One flag covers both tokens. When removeUserInfo drops the access token while a refresh
    // token is held, the flag is written as true once more; the removal of the refresh token then
    // clears it.
    if (accessToken_ || refreshToken_)
        startDetached(storage_->write(tokenPresentKey(), true), QStringLiteral("storing the token presence"));
    else
        startDetached(storage_->remove(tokenPresentKey()), QStringLiteral("removing the token presence"));
    // The member took a copy above, so the text can be moved away here.
    startDetached(keepInCredentialStore(credentials_, userStoreKeyValue(key), std::move(secret)),
                  QStringLiteral("keeping a token in the credential store"));
}

// Replaces the record as a whole: outside the token section, a field that is absent or null, or
// whose section is not a map, is removed from the store, so no value of an earlier record outlives
// the save.
void UserInfoService::saveUserInfo(const JsonObject &written)
{
    for (const UserStoreKey key : userStoreKeys()) {
        const QString keyText = userStoreKeyValue(key);
        // "userInfo.id" gives the section "userInfo" and the field "id". The token section has to
        // be skipped below, since a record without one would otherwise reach removeKey and wipe
        // the tokens.
        const QStringList parts = keyText.split(QLatin1Char('.'));
        const QString &section = parts.first();
        const QString &field = parts.last();
        // Tokens come from the sign-in's token set only.
        if (section == QLatin1String("token"))
            continue;

        std::optional<JsonValue> value;
        if (const JsonValue *sectionValue = written.find(section); sectionValue && sectionValue->isObject()) {
            if (const JsonValue *fieldValue = sectionValue->asObject().find(field); fieldValue && !fieldValue->isNull())
                value = *fieldValue;
        }
        if (!value) {
            removeKey(key);
            continue;
        }
        // The number 1 is stored as "Male" and any other value that gets here, the text "1"
        // included, as "Female". A missing or null gender was already removed above.
        if (key == UserStoreKey::gender) {
            const bool male = value->isNumber() && value->asNumber().toDouble() == 1.0;
            value = JsonValue(male ? QStringLiteral("Male") : QStringLiteral("Female"));
        } else if (key == UserStoreKey::language && hooks_) {
            // Reached only when the record names a language; without hooks the value is still
            // stored and the locale is left alone.
            hooks_->applyRecordLanguage(jsonTextForm(*value));
        }
        writeKey(key, std::move(*value));
    }
}

void UserInfoService::setToken(const QString &accessToken, const QString &tokenType, const QString &refreshToken,
                               qint64 expiresIn)
{
    AccountSession::advance();
    writeKey(UserStoreKey::token, accessToken);
    writeKey(UserStoreKey::tokenType, tokenType);
    writeKey(UserStoreKey::refreshToken, refreshToken);
    writeKey(UserStoreKey::tokenExpiresIn, expiresIn);
}

void UserInfoService::removeUserInfo()
{
    AccountSession::advance();
    for (const UserStoreKey key : userStoreKeys())
        removeKey(key);
}

bool UserInfoService::hasAgreedPilot() const
{
    return getOne<bool>(UserStoreKey::agreePilot).value_or(false);
}

void UserInfoService::setAgreePilot()
{
    writeKey(UserStoreKey::agreePilot, true);
}

QCoro::Task<void> UserInfoService::updateSecurityProfile()
{
    static const std::pair<bool UserSocialSwitches::*, UserStoreKey> fields[] = {
        {&UserSocialSwitches::addFriend, UserStoreKey::addFriend},
        {&UserSocialSwitches::friendSearch, UserStoreKey::friendSearch},
        {&UserSocialSwitches::publicEmail, UserStoreKey::publicEmail},
        {&UserSocialSwitches::publicTradingHistory, UserStoreKey::publicTradingHistory},
        {&UserSocialSwitches::verificationFriend, UserStoreKey::verificationFriend},
        {&UserSocialSwitches::loginNotice, UserStoreKey::loginNotice},
        {&UserSocialSwitches::focusPriceNotice, UserStoreKey::focusPriceNotice},
        {&UserSocialSwitches::tradingNotice, UserStoreKey::tradingNotice},
        {&UserSocialSwitches::acceptBillNotice, UserStoreKey::acceptBillNotice},
        {&UserSocialSwitches::acceptWaveWarning, UserStoreKey::acceptWaveWarning},
        {&UserSocialSwitches::acceptAdvertising, UserStoreKey::acceptAdvertising},
    };
    // The local copy keeps the sender alive until it has answered, even if another one is
    // installed meanwhile. The switches are read before the wait as well, so no member is used
    // after it.
    const std::shared_ptr<SocialConfigSender> sender = socialConfigSender_;
    if (!sender)
        throw StateError(QStringLiteral("no sender of the social settings is installed"));
    UserSocialSwitches switches;
    for (const auto &[field, key] : fields)
        switches.*field = getOne<bool>(key).value_or(false);
    co_await sender->sendSocialConfig(switches);
}

void UserInfoService::requestSignOut()
{
    // Without hooks nothing happens here, and getOneOrLogout still gives its empty value.
    if (hooks_)
        hooks_->signOut();
}

} // namespace tavrin
