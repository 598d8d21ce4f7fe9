#pragma once

#include "app/dataSdk/utils/http_event_listener.h"
#include "app/dataSdk/utils/http_interceptor.h"
#include "app/dataSdk/utils/http_request_options.h"
#include "app/dataSdk/utils/http_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace tavrin {

struct HttpClientSettings {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{10000};
    // Zero: no limit.
    std::chrono::milliseconds receiveTimeout{0};
    QByteArray contentType = "application/json";
};

// An HTTP client with interceptors (Qt Network underneath). `send` runs a
// request through the interceptors' request stage in order, sends it, runs
// a 2xx answer through their answer stage and any failure through their
// error stage, and completes with the answer or fails with an HttpFailure.
// An answer outside 2xx is a failure of the bad-answer kind.
//
// Made with `create` and always held by a shared pointer: every running
// call keeps its client alive. Everything runs on the UI thread.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    static std::shared_ptr<HttpClient> create(HttpClientSettings settings);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    void addEventListener(std::shared_ptr<HttpEventListener> listener);

    const HttpClientSettings &settings() const noexcept { return settings_; }
    void setBaseUrl(const QString &baseUrl) { settings_.baseUrl = baseUrl; }

    QCoro::Task<HttpResponse> send(HttpRequestOptions options);

    // Closes the client: calls that run go on to their end, later calls
    // fail with StateError.
    void close() { closed_ = true; }
    bool isClosed() const noexcept { return closed_; }

private:
    explicit HttpClient(HttpClientSettings settings);

    QCoro::Task<HttpResponse> fetch(HttpRequestOptions options);

    HttpClientSettings settings_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    QList<std::shared_ptr<HttpInterceptor>> interceptors_;
    QList<std::shared_ptr<HttpEventListener>> listeners_;
    bool closed_ = false;
};

} // namespace tavrin
