#pragma once

#include "app/dataSdk/utils/http_headers.h"
#include "app/dataSdk/utils/http_request_options.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>

#include <memory>

namespace tavrin {

// An answer of the HTTP client: the head, the decoded body and the options
// of the request it answers. A JSON answer ("application/json" or a
// "+json" type) is decoded to its value (an empty body to null); any other
// answer's body is its text.
struct HttpResponse {
    int status = 0;
    QByteArray reason;
    HttpHeaders headers;
    JsonValue data;
    HttpRequestOptions request;
    // What the request's worker reader gave for this answer; null when the
    // request has none, or for an answer that no exchange decoded (one an
    // interceptor made).
    std::shared_ptr<const void> workerRead;
};

} // namespace tavrin
