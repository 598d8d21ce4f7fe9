#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tavrin {

// The envelopes of the engine's pipe protocol and the greeting check.

// The most UTF-8 bytes one request's JSON may take.
inline constexpr qsizetype kZivMaxRequestBytes = 4194304;
// The most bytes of one response body.
inline constexpr qsizetype kZivMaxResponseBytes = 67108864;

// The request envelope: format, schema_version, id, method, params, in
// that order.
JsonObject request(const QString &id, const QString &method, const JsonObject &params);

// The body of one response frame for the call with the id: checks the size
// (StateError "response quota"), decodes it and checks the envelope (see
// responseBody; a frame that does not decode is "response
// protocol/correlation" as well).
JsonObject decodeResponse(QByteArrayView bytes, QStringView id);

// Decodes one frame body: strict UTF-8, then strict JSON. Throws
// FormatException for either.
JsonValue decodeZivFrame(QByteArrayView bytes);

// The result of a decoded response envelope: an object of exactly format
// "ziv.desktop-response", schema_version 1, the id, ok (a boolean) and body
// (an object), else StateError "response protocol/correlation". ok false
// throws ZivCallFailure with the body's code and path.
JsonObject responseBody(const JsonValue &envelope, QStringView id);

// The parameters of the greeting call "hello".
JsonObject helloParams();

// Returns when the engine's hello answer is one this client can talk to,
// else throws StateError "incompatible engine capabilities".
void checkHello(const JsonObject &answer);

} // namespace tavrin
