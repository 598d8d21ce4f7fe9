#pragma once

#include "app/dataSdk/utils/http_request_options.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QNetworkRequest>

#include <memory>

class QHttpMultiPart;

namespace tavrin {

// One request as the network stack takes it: the request with its headers
// and one of a byte body or a multipart body.
struct WireRequest {
    QNetworkRequest request;
    QByteArray bytes;
    std::unique_ptr<QHttpMultiPart> multipart;
    bool hasBody = false;
};

// Builds the request of the options: their URL and headers, the body in
// the form the content type names (a JSON object as JSON text, or as a
// URL-encoded form for "application/x-www-form-urlencoded"). Connections
// speak HTTP/1.1, whose connection and answer phases the time-outs tell
// apart.
WireRequest buildWireRequest(const HttpRequestOptions &options);

// The decoded body of an answer: a JSON answer's value (null for an empty
// body), any other answer's text. Throws FormatException for a JSON answer
// that does not parse.
JsonValue decodeAnswerBody(const QByteArray &contentType, const QByteArray &body);

} // namespace tavrin
