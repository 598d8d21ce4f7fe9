#pragma once

#include "app/dataSdk/utils/http_interceptor.h"

#include <memory>

namespace tavrin {

class ApiException;
class HttpEnvironment;

// Turns answers and failures into what the user sees:
// - a JSON answer with an integer "code" other than 0 becomes a failure
//   carrying an ApiException, with a notice; the session codes (10010,
//   10016, 10017, 10018) also sign the user out and return to "/login";
// - a connection or receive time-out is sent again, at most `maxRetries`
//   times, after `retryDelayMs`, twice that, four times that... (on the
//   system clock), unless the request says "noRetry";
// - other failures show their translated message for 3 s, unless silenced;
//   HTTP 401 with a session code signs out and always shows its notice;
// - a request of an earlier session ends silently.
class ErrorInterceptor : public HttpInterceptor {
public:
    ErrorInterceptor(int maxRetries, int retryDelayMs, std::shared_ptr<const HttpEnvironment> environment);

    static QString loginRoute() { return QStringLiteral("/login"); }

    // Whether the signed-in user is a developer account, whose notices
    // also show the failing address.
    bool shouldShowExp() const;

    QCoro::Task<HttpInterceptorResult> onResponse(HttpResponse &response, HttpClient &client) override;
    QCoro::Task<HttpInterceptorResult> onError(HttpFailure &failure, HttpClient &client) override;

private:
    void endSession(qint64 code) const;
    void showFailure(const HttpFailure &failure, const ApiException &error) const;

    int maxRetries_;
    int retryDelayMs_;
    std::shared_ptr<const HttpEnvironment> environment_;
};

} // namespace tavrin
