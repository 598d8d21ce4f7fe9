#include "app/services/account/account_session.h"

#include "app/services/account/account_digest.h"
#include "app/services/account/account_local_scope.h"
#include "app/services/account/account_state_reader.h"

namespace tavrin {

namespace {

qint64 sessionCounter = 0;

} // namespace

qint64 AccountSession::counter()
{
    return sessionCounter;
}

void AccountSession::advance()
{
    ++sessionCounter;
}

QString AccountSession::capture(const AccountStateReader *reader)
{
    if (!reader)
        reader = AccountStateReader::registered();
    const QString accountNamespace = AccountLocalScope::current(reader).accountNamespace();
    const std::optional<QString> token = reader ? reader->storedAccessToken() : std::nullopt;
    return accountDigest(JsonArray{JsonValue(sessionCounter), accountNamespace, token ? JsonValue(*token) : JsonValue()});
}

std::function<QString()> AccountSession::captureFunction()
{
    return [] { return capture(); };
}

} // namespace tavrin
