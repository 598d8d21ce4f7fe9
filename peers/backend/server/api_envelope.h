#pragma once

#include "backend/server/backend_response.h"

#include <QString>

namespace tavrin {

class JsonValue;

// The answer envelope of the application API and of the authorisation
// server: {"code", "data", "msg"}, code 0 for success.
class ApiEnvelope {
public:
    static BackendResponse success(const JsonValue &data);
    // A refusal with a business code and a message for the user; data null.
    static BackendResponse failure(int code, const QString &msg, int status = 200);
};

} // namespace tavrin
