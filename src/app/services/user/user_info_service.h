#pragma once

#include "app/services/account/account_state_reader.h"
#include "app/services/user/user_store_key.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/storage/stored_value.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace tavrin {

class CredentialStore;
class KeyValueStore;
class SocialConfigSender;
class UserInfoHooks;

// The signed-in user's tokens and record, one stored entry per field under
// the keys of UserStoreKey. Reads are synchronous and see every write at
// once; writes are started and not awaited.
//
// The access and refresh tokens are secrets: they are kept in the OS
// credential store and in memory, never in the key-value store, whose file
// only holds tokenPresentKey() (true while the credential store holds
// tokens). getOne of either token key answers from memory; restoreTokens,
// awaited at start-up, loads them back. Where the credential store is not
// available the tokens live in memory for this run only (a warning is
// logged, without the secret).
class UserInfoService : public AccountStateReader {
public:
    UserInfoService(KeyValueStore &storage, std::shared_ptr<CredentialStore> credentials);
    ~UserInfoService() override;

    KeyValueStore &storage() const { return *storage_; }
    // The global service installs itself; nullptr detaches it.
    void setHooks(UserInfoHooks *hooks) { hooks_ = hooks; }
    // The global service installs the application API's sender.
    void setSocialConfigSender(std::shared_ptr<SocialConfigSender> sender) { socialConfigSender_ = std::move(sender); }

    // "token.present": true while the tokens of this sign-in are held in
    // the credential store.
    static QString tokenPresentKey();

    // Loads the tokens from the credential store when the store says they
    // are there. A token written or removed meanwhile is not overwritten.
    QCoro::Task<void> restoreTokens();

    // The stored value, or none; FormatException when it has another type.
    template <typename T = JsonValue>
    std::optional<T> getOne(UserStoreKey key) const
    {
        return storedValueAs<T>(userStoreKeyValue(key), rawValue(key));
    }
    // The stored value, or defaultValue() when nothing is stored (nothing is written).
    template <typename T, typename Producer>
    T getOneMustExist(Producer &&defaultValue, UserStoreKey key) const
    {
        if (std::optional<T> value = getOne<T>(key))
            return std::move(*value);
        return std::forward<Producer>(defaultValue)();
    }
    // The stored value; when nothing is stored, signs the user out and
    // gives the empty value (the empty text for QString).
    template <typename T = QString>
    T getOneOrLogout(UserStoreKey key)
    {
        if (std::optional<T> value = getOne<T>(key))
            return std::move(*value);
        requestSignOut();
        return T{};
    }
    void updateOne(UserStoreKey key, JsonValue value);

    // Stores the user record from the map its writer produced: top-level
    // "userInfo", "securitySetting" and "personalInfo", each a map or null.
    void saveUserInfo(const JsonObject &written);
    // Stores the tokens of a sign-in; moves the session stamp on.
    void setToken(const QString &accessToken, const QString &tokenType, const QString &refreshToken,
                  qint64 expiresIn);
    // Removes every key of UserStoreKey, the tokens included; moves the session stamp on.
    void removeUserInfo();

    bool hasAgreedPilot() const;
    void setAgreePilot();

    // Sends the eleven stored privacy and notice switches (false when
    // absent) to the server and completes with its answer; StateError when
    // no sender is installed, and every failure of the sending reaches the
    // caller.
    QCoro::Task<void> updateSecurityProfile();

    std::optional<JsonValue> storedUserId() const override;
    std::optional<QString> storedAccessToken() const override { return accessToken_; }

private:
    std::optional<JsonValue> rawValue(UserStoreKey key) const;
    void writeKey(UserStoreKey key, JsonValue value);
    void removeKey(UserStoreKey key);
    void setSecret(UserStoreKey key, std::optional<QString> secret);
    void requestSignOut();

    KeyValueStore *storage_;
    std::shared_ptr<CredentialStore> credentials_;
    UserInfoHooks *hooks_ = nullptr;
    std::shared_ptr<SocialConfigSender> socialConfigSender_;
    std::optional<QString> accessToken_;
    std::optional<QString> refreshToken_;
    // Moves on every change of a token, so that a slow restore never
    // overwrites a newer one.
    quint64 secretsGeneration_ = 0;
    AliveToken alive_;
};

} // namespace tavrin
