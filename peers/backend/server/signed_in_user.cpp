/*
 * Turns a request's bearer token into a user id, or throws; a caller that gets a value back can go
 * on without a further check.
 */
#include "backend/server/signed_in_user.h"

#include "backend/demo/backend_state.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_request.h"

namespace tavrin {

QString signedInUser(const BackendRequest &request, const BackendState &state)
{
    const QByteArray header = request.header("Authorization").trimmed();
    const qsizetype space = header.indexOf(' ');
    const QByteArray token = space < 0 ? QByteArray() : header.mid(space + 1).trimmed();
    // "Bearer abc" has its space at 6, which gives the scheme "Bearer" and the token "abc".
    // Without a space the token is empty, and the first test decides before left() is reached with
    // -1.
    if (token.isEmpty() || header.left(space).compare("Bearer", Qt::CaseInsensitive) != 0)
        throw AppRefusal{BackendCode::notSignedIn, QStringLiteral("Please sign in"), 401};
    const std::optional<QString> user = state.tokens.userOfAccessToken(QString::fromLatin1(token));
    if (!user)
        refuseExpiredSession();
    return *user;
}

void refuseExpiredSession()
{
    throw AppRefusal{BackendCode::sessionExpired, QStringLiteral("Your session has expired, please sign in again"),
                     401};
}

} // namespace tavrin
