/*
 * Builds a JSON answer from a value and leaves its delivery at the default, send.
 */
#include "backend/server/backend_response.h"

#include "app/utils/json/json_value.h"

namespace tavrin {

BackendResponse BackendResponse::json(const JsonValue &value, int status)
{
    return BackendResponse{status, QByteArrayLiteral("application/json"), Json::compact(value)};
}

} // namespace tavrin
