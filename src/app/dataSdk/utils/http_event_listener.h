#pragma once

#include "app/dataSdk/utils/http_headers.h"

#include <QByteArray>
#include <QUrl>

namespace tavrin {

class HttpFailure;
struct HttpResponse;

// One attempt on the network as listeners see it. The headers are the
// redacted ones: listeners trace and report, they never see credentials.
struct HttpCallInfo {
    quint64 id = 0;
    QByteArray method;
    QUrl url;
    HttpHeaders headers;
    qint64 requestBodyBytes = 0;
    // On the system clock (Clock::current()).
    qint64 startedAtMs = 0;
};

// Watches the attempts of an HTTP client, the way tracing and crash
// reporting attach to it: each attempt starts, may finish sending its
// request, and ends with an answer or a failure. Called on the UI thread.
class HttpEventListener {
public:
    virtual ~HttpEventListener() = default;

    virtual void callStart(const HttpCallInfo &) {}
    // The whole request, body included, has been handed to the connection.
    virtual void requestSent(const HttpCallInfo &) {}
    virtual void callEnd(const HttpCallInfo &, const HttpResponse &, qint64 /*responseBodyBytes*/) {}
    virtual void callFailed(const HttpCallInfo &, const HttpFailure &) {}
};

} // namespace tavrin
