#pragma once

#include "app/dataSdk/utils/http_headers.h"

#include <QByteArray>

namespace tavrin {

// A buffered answer of the shared transport: the head and the whole body.
struct SharedHttpResponse {
    int status = 0;
    QByteArray reason;
    HttpHeaders headers;
    QByteArray bodyBytes;
};

} // namespace tavrin
