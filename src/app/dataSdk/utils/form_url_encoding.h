#pragma once

#include <QByteArray>

namespace tavrin {

class JsonObject;

// The "application/x-www-form-urlencoded" text of an object's members, in
// their order: name=value pairs joined by "&", every byte other than
// letters, digits and "-._~" percent-encoded (UTF-8; "+" as "%2B") and a
// space written as "+". A text is sent as it is, a number as its exact
// text, a boolean as "true" or "false", null (an absent value) as the bare
// name without "=", and a list or an object as its compact JSON text.
QByteArray encodeFormBody(const JsonObject &members);

} // namespace tavrin
