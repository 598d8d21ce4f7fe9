#pragma once

#include "app/dataSdk/utils/http_failure.h"

#include <QByteArray>

#include <optional>

namespace tavrin {

class HttpEnvironment;

// What the request interceptors of the application API and of the older
// API share.
class RequestHeaders {
public:
    // The fixed browser identification every API request carries.
    static QByteArray userAgent();

    // The session-changed failure when the request carries a stamp other
    // than the current one (the session may have changed while it waited).
    static std::optional<HttpFailure> rejectionOfStale(HttpRequestOptions &options, const HttpEnvironment &environment);
    // Sets "Accept-Language" (the current language tag) and "User-Agent".
    static void setClientHeaders(HttpHeaders &headers, const HttpEnvironment &environment);
    // "<token type> <access token>" of the stored tokens.
    static QByteArray authorization(const QString &tokenType, const QString &accessToken);

    RequestHeaders() = delete;
};

} // namespace tavrin
