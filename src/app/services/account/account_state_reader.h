#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// What the account scope and the session stamp read of the signed-in
// state: the stored user id and the current access token. The user record
// service answers it (the token lives in the credential store and in
// memory, not in the key-value store's file).
class AccountStateReader {
public:
    virtual ~AccountStateReader() = default;

    // The value stored under "userInfo.id", or none.
    virtual std::optional<JsonValue> storedUserId() const = 0;
    // The access token ("token.accessToken"), or none.
    virtual std::optional<QString> storedAccessToken() const = 0;

    // The reader that scopes and stamps use when none is given: the user
    // record service registered in the dependency container, or none.
    // Start-up installs the look-up; without one there is no reader.
    using Lookup = std::function<const AccountStateReader *()>;
    static void setRegisteredLookup(Lookup lookup);
    static const AccountStateReader *registered();
};

} // namespace tavrin
