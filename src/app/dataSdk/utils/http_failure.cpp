/*
 * Collects what is known about a failed request and renders it as text. The constructor fixes the
 * kind and the request; the with... methods then add the answer or the inner error to the same
 * object and can be chained. calledOff() and toString() read the state gathered so far.
 */
#include "app/dataSdk/utils/http_failure.h"

#include "app/dataSdk/model/api_exception.h"

namespace tavrin {

QString httpFailureKindName(HttpFailureKind kind)
{
    switch (kind) {
    case HttpFailureKind::connectionTimeout: return QStringLiteral("connectionTimeout");
    case HttpFailureKind::sendTimeout: return QStringLiteral("sendTimeout");
    case HttpFailureKind::receiveTimeout: return QStringLiteral("receiveTimeout");
    case HttpFailureKind::badCertificate: return QStringLiteral("badCertificate");
    case HttpFailureKind::badResponse: return QStringLiteral("badResponse");
    case HttpFailureKind::cancel: return QStringLiteral("cancel");
    case HttpFailureKind::connectionError: return QStringLiteral("connectionError");
    // Leaves the switch for the return below it, which also serves a value outside the enum. With
    // no default label, compilers can warn when a new kind has no case.
    case HttpFailureKind::unknown: break;
    }
    return QStringLiteral("unknown");
}

HttpFailure::HttpFailure(HttpFailureKind kind, HttpRequestOptions request, QString message)
    : TavrinException(std::move(message)), kind_(kind), request_(std::move(request))
{
}

HttpFailure &HttpFailure::withResponse(HttpResponse response)
{
    // A second call replaces the earlier answer. The reference returned is to this object, so a
    // chain on a temporary must be copied or moved from before the statement ends.
    response_ = std::move(response);
    return *this;
}

HttpFailure &HttpFailure::withErrorText(QString text)
{
    errorText_ = std::move(text);
    return *this;
}

HttpFailure &HttpFailure::withApiError(std::shared_ptr<const ApiException> error)
{
    apiError_ = std::move(error);
    return *this;
}

bool HttpFailure::calledOff() const noexcept
{
    // Both parts are needed: a cancel without the mark is an ordinary cancellation, and the mark
    // with another kind is still a real failure.
    return kind_ == HttpFailureKind::cancel && request_.extra.accountSessionExpired;
}

QString HttpFailure::toString() const
{
    QString text = QStringLiteral("HttpFailure [%1]").arg(httpFailureKindName(kind_));
    if (response_)
        text += QStringLiteral(" status %1").arg(response_->status);
    // One source is chosen, in this order: message, API error, error text. A badResponse with
    // status 502 and the message "down" reads "HttpFailure [badResponse] status 502: down".
    const QString detail = !message().isEmpty() ? message()
                           : apiError_           ? apiError_->toString()
                                                 : errorText_;
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text;
}

} // namespace tavrin
