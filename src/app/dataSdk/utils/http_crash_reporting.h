#pragma once

#include "app/dataSdk/utils/http_headers.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace tavrin {

// One finished attempt as the crash-report client records it: a
// breadcrumb and a performance span ("http.client" from start to end).
// The address has no query and no user information; no headers, no bodies.
struct HttpBreadcrumb {
    QByteArray method;
    QUrl url;
    std::optional<int> status;
    QString failureKind; // empty for an answer
    qint64 startedAtMs = 0;
    qint64 endedAtMs = 0;
    qint64 requestBodyBytes = 0;
    qint64 responseBodyBytes = 0;
};

// A failed request with a 5xx status, reported for every address. The
// headers are redacted; bodies are never reported.
struct HttpFailedRequestReport {
    QByteArray method;
    QUrl url;
    int status = 0;
    HttpHeaders requestHeaders;
    HttpHeaders responseHeaders;
};

// What the HTTP layer hands the crash-report client. The client installs
// itself when it starts; until then nothing is recorded.
class HttpCrashReporting {
public:
    virtual ~HttpCrashReporting() = default;

    virtual void addHttpBreadcrumb(const HttpBreadcrumb &breadcrumb) = 0;
    virtual void reportFailedRequest(const HttpFailedRequestReport &report) = 0;

    static void install(std::shared_ptr<HttpCrashReporting> reporting);
    static std::shared_ptr<HttpCrashReporting> installed();

    // The address as reports carry it: without query, fragment and user
    // information.
    static QUrl reportedUrl(const QUrl &url);
};

} // namespace tavrin
