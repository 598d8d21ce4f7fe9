/*
 * Handles the OAuth2 token request: token() checks the content type, parses the form and picks
 * passwordGrant() or communityGrant() by grant_type. A grant that succeeds ends in
 * state.tokens.issue() for one user id, written out by tokenSetJson(). The password grant also
 * keeps state.signInFailures, by which repeated wrong passwords pause an account for longer and
 * longer. The installed handler refers to state and does not copy it, so state must outlive the
 * route.
 */
#include "backend/endpoints/oauth_token_endpoint.h"

#include "app/utils/clock/clock.h"
#include "app/utils/json/json_value.h"
#include "backend/demo/backend_state.h"
#include "backend/server/api_envelope.h"
#include "backend/server/backend_codes.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/form_body.h"

#include <algorithm>

namespace tavrin {

namespace {

bool isForm(const BackendRequest &request)
{
    // Parameters after the semicolon are cut off, so "application/x-www-form-urlencoded;
    // charset=UTF-8" counts as a form. split() gives at least one element even for an empty
    // header, so first() has something to read.
    const QByteArray type = request.header("Content-Type").split(';').first().trimmed();
    return type.compare("application/x-www-form-urlencoded", Qt::CaseInsensitive) == 0;
}

bool hasClientCredentials(const BackendRequest &request, const BackendSettings &settings)
{
    const QByteArray header = request.header("Authorization").trimmed();
    const qsizetype space = header.indexOf(' ');
    if (space < 0 || header.left(space).compare("Basic", Qt::CaseInsensitive) != 0)
        return false;
    // The encoded credentials are compared as they stand, without decoding, so they must match in
    // case, unlike the scheme name above.
    return header.mid(space + 1).trimmed() == settings.basicAuthToken().toLatin1();
}

JsonObject tokenSetJson(const IssuedTokenSet &set)
{
    JsonObject data;
    data.append(QStringLiteral("access_token"), set.accessToken);
    data.append(QStringLiteral("refresh_token"), set.refreshToken);
    data.append(QStringLiteral("token_type"), set.tokenType);
    data.append(QStringLiteral("expires_in"), set.expiresIn);
    return data;
}

BackendResponse passwordGrant(const BackendRequest &request, const FormBody &form,
                              BackendState &state)
{
    if (!hasClientCredentials(request, state.settings))
        return ApiEnvelope::failure(BackendCode::invalidClient,
                                    QStringLiteral("Invalid client credentials"), 401);
    // The username is the account's e-mail address or its mobile number.
    const BackendAccount *account = state.accounts.bySignInName(form.value(QStringLiteral("username")).value_or(QString()));
    // Stays optional, so that a form without a password is refused below before passwordMatches()
    // is asked.
    const std::optional<QString> password = form.value(QStringLiteral("password"));
    const qint64 now = Clock::current().nowMs();
    if (account) {
        const auto failures = state.signInFailures.constFind(account->userId());
        // Comes before the password check: during a pause even the right password is refused, and
        // the attempt does not lengthen the pause.
        if (failures != state.signInFailures.constEnd() && now < failures->pausedUntilMs)
            return ApiEnvelope::failure(BackendCode::signInPaused,
                                        QStringLiteral("Too many failed sign-ins, please try again later"), 429);
    }
    // The null test must stay first, as the later tests dereference account. An unknown account
    // and a wrong password get the same answer, so the answer does not tell which of the two was
    // wrong.
    if (!account || !password || !AccountStore::passwordMatches(*account, *password)) {
        // A signInPause of zero switches the counting off. Unknown names are not counted, since
        // entries are kept by user id.
        if (account && state.settings.signInPause.count() > 0) {
            BackendState::SignInFailures &failures = state.signInFailures[account->userId()];
            failures.count = std::min(failures.count + 1, 7);
            // The pause doubles with each counted failure. With a signInPause of 1000 ms, count 1
            // gives 1000 ms, count 2 gives 2000 ms and count 7 gives 64000 ms; the limit of 7
            // keeps it there. The count outlasts the pause, so the next failure after waiting
            // still doubles it.
            failures.pausedUntilMs = now + state.settings.signInPause.count() * (qint64(1) << (failures.count - 1));
        }
        return ApiEnvelope::failure(BackendCode::badCredentials,
                                    QStringLiteral("Incorrect account or password"));
    }
    // A successful sign-in forgets the failures, so a later mistake starts again at the shortest
    // pause.
    state.signInFailures.remove(account->userId());
    return ApiEnvelope::success(tokenSetJson(state.tokens.issue(account->userId())));
}

// The community grants answer the token set itself, at the top level, as
// an OAuth2 server does (the terminal also reads a set under "data").
BackendResponse communityGrant(const FormBody &form, BackendState &state, bool refresh)
{
    // A missing client_id is an empty optional, which is unequal to any id, so it is refused here
    // too. This check precedes the token lookup, so a request with the wrong client does not spend
    // its refresh token.
    if (form.value(QStringLiteral("client_id")) != state.settings.communityClientId)
        return ApiEnvelope::failure(BackendCode::invalidClient, QStringLiteral("Unknown community client"), 401);
    const QString token = form.value(refresh ? QStringLiteral("refresh_token") : QStringLiteral("trader_token"))
                              .value_or(QString());
    const std::optional<QString> user =
        refresh ? state.tokens.spendRefreshToken(token) : state.tokens.userOfAccessToken(token);
    if (!user)
        return ApiEnvelope::failure(BackendCode::invalidGrant, QStringLiteral("Invalid or expired token"), 400);
    return BackendResponse::json(tokenSetJson(state.tokens.issue(*user)));
}

BackendResponse token(const BackendRequest &request, BackendState &state)
{
    if (!isForm(request))
        return ApiEnvelope::failure(BackendCode::badRequest,
                                    QStringLiteral("The token request must be a URL-encoded form"),
                                    400);
    const FormBody form = FormBody::parse(request.body);
    // A missing grant_type becomes an empty text, which matches no grant and ends in the refusal
    // at the bottom.
    const QString grant = form.value(QStringLiteral("grant_type")).value_or(QString());
    if (grant == QLatin1String("password"))
        return passwordGrant(request, form, state);
    if (grant == QLatin1String("community_token"))
        return communityGrant(form, state, false);
    if (grant == QLatin1String("refresh_token"))
        return communityGrant(form, state, true);
    return ApiEnvelope::failure(BackendCode::unsupportedGrant,
                                QStringLiteral("Unsupported grant type"), 400);
}

} // namespace

void OAuthTokenEndpoint::install(BackendRouteTable &routes, BackendState &state)
{
    routes.add("POST", BackendPaths::auth() + QStringLiteral("/oauth2/token"),
               [&state](const BackendRequest &request) { return token(request, state); });
}

} // namespace tavrin
