/*
 * Builds the older API's answers through one shared helper, so that a success and a refusal have
 * the same shape, and finds the user behind a request's token.
 */
#include "backend/server/old_api_envelope.h"

#include "app/utils/json/json_value.h"
#include "backend/demo/backend_state.h"
#include "backend/server/backend_request.h"

namespace tavrin {

namespace {

// The code is written into the body only; it is not passed on as a status of the response.
BackendResponse envelope(int code, const JsonObject &data, const QString &message, bool success)
{
    JsonObject body;
    body.append(QStringLiteral("code"), code);
    body.append(QStringLiteral("data"), data);
    body.append(QStringLiteral("message"), message);
    body.append(QStringLiteral("success"), success);
    return BackendResponse::json(body);
}

} // namespace

BackendResponse OldApiEnvelope::success(const JsonObject &data)
{
    return envelope(ok, data, QStringLiteral("success"), true);
}

BackendResponse OldApiEnvelope::failure(int code, const QString &message, const JsonObject &data)
{
    return envelope(code, data, message, false);
}

// Gives nothing instead of throwing, so the caller has to answer the refusal itself, for instance
// with failure().
std::optional<QString> OldApiEnvelope::signedInUser(const BackendRequest &request, const BackendState &state)
{
    const QByteArray token = request.header("token");
    if (token.isEmpty())
        return std::nullopt;
    return state.tokens.userOfAccessToken(QString::fromUtf8(token));
}

} // namespace tavrin
