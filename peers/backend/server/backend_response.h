#pragma once

#include <QByteArray>

namespace tavrin {

class JsonValue;

// One HTTP answer of a handler.
struct BackendResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;

    // The compact JSON text of value, as "application/json".
    static BackendResponse json(const JsonValue &value, int status = 200);
};

} // namespace tavrin
