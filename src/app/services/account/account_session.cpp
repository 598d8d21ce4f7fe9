/*
 * Forms the stamp from the counter, the account namespace and the access token, so a change in one
 * of them gives a new stamp. advance() therefore alters it even when the same token is written
 * again.
 */
#include "app/services/account/account_session.h"

#include "app/services/account/account_digest.h"
#include "app/services/account/account_local_scope.h"
#include "app/services/account/account_state_reader.h"

#include <optional>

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
    // Settled once here, so namespace and token come from the same reader.
    if (!reader)
        reader = AccountStateReader::registered();
    const QString accountNamespace = AccountLocalScope::current(reader).accountNamespace();
    const std::optional<QString> token = reader ? reader->storedAccessToken() : std::nullopt;
    // Work compares stamps many times a frame within one session: the
    // digest of the same inputs is kept rather than hashed again.
    struct Taken {
        qint64 counter = 0;
        QString accountNamespace;
        std::optional<QString> token;
        QString stamp;
    };
    thread_local std::optional<Taken> last;
    // With the counter at 4 and the rest unchanged the kept stamp is returned; after advance()
    // makes it 5, the digest is formed anew.
    if (!last || last->counter != sessionCounter || last->accountNamespace != accountNamespace || last->token != token) {
        last = Taken{sessionCounter, accountNamespace, token,
                     accountDigest(JsonArray{JsonValue(sessionCounter), accountNamespace, token ? JsonValue(*token) : JsonValue()})};
    }
    return last->stamp;
}

std::function<QString()> AccountSession::captureFunction()
{
    return [] { return capture(); };
}

} // namespace tavrin
