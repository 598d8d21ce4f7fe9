#pragma once

#include <QByteArray>

namespace tavrin {

class JsonValue;

// One HTTP answer of a handler.
struct BackendResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    // How the connection delivers the answer: written at once, or, for the
    // test controls of the order endpoints, never written and the link cut
    // (drop), or kept back until the test releases it (hold). Either way
    // the request has been carried out.
    enum class Delivery { send, drop, hold };
    Delivery delivery = Delivery::send;

    // The compact JSON text of value, as "application/json".
    static BackendResponse json(const JsonValue &value, int status = 200);
};

} // namespace tavrin
