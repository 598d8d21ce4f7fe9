#pragma once

#include "app/dataSdk/utils/http_request_options.h"
#include "app/dataSdk/utils/http_response.h"
#include "app/utils/errors/called_off.h"
#include "app/utils/errors/exceptions.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class ApiException;

// Why a request failed.
enum class HttpFailureKind {
    // No connection within the connection time-out.
    connectionTimeout,
    // The body was not sent in time (no client here sets a send time-out).
    sendTimeout,
    // After the request was sent, the answer (its head, or the next part
    // of its body) did not arrive within the receive time-out.
    receiveTimeout,
    // The server's certificate was refused.
    badCertificate,
    // An answer outside 2xx, or a business refusal in a 2xx answer.
    badResponse,
    // The request was cancelled (also: it belongs to an ended session).
    cancel,
    // The connection could not be made or broke.
    connectionError,
    // Anything else (an unreadable answer, a protocol failure).
    unknown,
};

QString httpFailureKindName(HttpFailureKind kind);

// The HTTP client's failure: its kind, the options of the request, the
// answer when there was one, and the error inside it - a text (such as
// "Account session changed") or an ApiException (a business refusal).
// Its text form names the kind, the status and the message, never the
// request's headers or bodies.
class HttpFailure : public TavrinException, public CalledOff {
public:
    HttpFailure(HttpFailureKind kind, HttpRequestOptions request, QString message = {});

    HttpFailureKind kind() const noexcept { return kind_; }
    const HttpRequestOptions &request() const noexcept { return request_; }
    HttpRequestOptions &request() noexcept { return request_; }
    const std::optional<HttpResponse> &response() const noexcept { return response_; }
    // The error's text: the session-changed text, or the network stack's
    // description of the fault.
    const QString &errorText() const noexcept { return errorText_; }
    // The business refusal, when the failure is one.
    const std::shared_ptr<const ApiException> &apiError() const noexcept { return apiError_; }

    HttpFailure &withResponse(HttpResponse response);
    HttpFailure &withErrorText(QString text);
    HttpFailure &withApiError(std::shared_ptr<const ApiException> error);

    QString toString() const override;
    // A request dropped because its account session changed.
    bool calledOff() const noexcept override;

private:
    HttpFailureKind kind_;
    HttpRequestOptions request_;
    std::optional<HttpResponse> response_;
    QString errorText_;
    std::shared_ptr<const ApiException> apiError_;
};

} // namespace tavrin
