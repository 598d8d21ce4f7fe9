#include "backend/server/api_envelope.h"

#include "app/utils/json/json_value.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

JsonObject envelope(int code, const JsonValue &data, const QString &msg)
{
    JsonObject body;
    body.append(QStringLiteral("code"), code);
    body.append(QStringLiteral("data"), data);
    body.append(QStringLiteral("msg"), msg);
    return body;
}

} // namespace

BackendResponse ApiEnvelope::success(const JsonValue &data)
{
    return BackendResponse::json(envelope(BackendCode::ok, data, QString()));
}

BackendResponse ApiEnvelope::failure(int code, const QString &msg, int status)
{
    return BackendResponse::json(envelope(code, JsonValue(), msg), status);
}

} // namespace tavrin
