#include "app/dataSdk/utils/request_headers.h"

#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/http_environment.h"

namespace tavrin {

QByteArray RequestHeaders::userAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/537.36 "
                             "(KHTML, like Gecko) Chrome/122.0.0.0 Safari/537.36");
}

std::optional<HttpFailure> RequestHeaders::rejectionOfStale(HttpRequestOptions &options,
                                                            const HttpEnvironment &environment)
{
    if (AccountSessionInterceptor::stale(options, environment.sessionStamp()))
        return AccountSessionInterceptor::expired(options);
    return std::nullopt;
}

void RequestHeaders::setClientHeaders(HttpHeaders &headers, const HttpEnvironment &environment)
{
    headers.set("Accept-Language", environment.languageTag().toUtf8());
    headers.set("User-Agent", userAgent());
}

QByteArray RequestHeaders::authorization(const QString &tokenType, const QString &accessToken)
{
    return (tokenType + QLatin1Char(' ') + accessToken).toUtf8();
}

} // namespace tavrin
