#include "app/dataSdk/utils/network_error_kind.h"

namespace tavrin {

HttpFailureKind networkErrorKind(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return HttpFailureKind::cancel;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpFailureKind::badCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    // The link went after the request was sent, and the body may not be
    // sent again.
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return HttpFailureKind::connectionError;
    default:
        return HttpFailureKind::unknown;
    }
}

bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    // Qt's codes 201-299 are 4xx answers (content errors), 302 a 400 Bad
    // Request, and 401-499 are 5xx answers (server errors).
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || error == QNetworkReply::ProtocolInvalidOperationError
        || (code >= 401 && code <= 499);
}

} // namespace tavrin
