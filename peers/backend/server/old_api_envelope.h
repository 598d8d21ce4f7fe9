#pragma once

#include "backend/server/backend_response.h"

#include <QString>

namespace tavrin {

class JsonObject;
struct BackendRequest;
struct BackendState;

// The answer envelope of the older API ("/api/mob/..."): {"code", "data",
// "message", "success"}, always HTTP 200; code 200 with success true, a
// refusal with another code and success false. "data" is always an object.
class OldApiEnvelope {
public:
    static constexpr int ok = 200;
    static constexpr int notSignedIn = 401;
    static constexpr int forbidden = 403;
    static constexpr int notFound = 404;
    static constexpr int badRequest = 400;

    static BackendResponse success(const JsonObject &data);
    static BackendResponse failure(int code, const QString &message, const JsonObject &data);

    // The user id of the request's "token" header, when it was issued and
    // has not expired.
    static std::optional<QString> signedInUser(const BackendRequest &request, const BackendState &state);
};

} // namespace tavrin
