#include "app/dataSdk/utils/account_session_interceptor.h"

namespace tavrin {

AccountSessionInterceptor::AccountSessionInterceptor(std::function<QString()> currentStamp)
    : currentStamp_(std::move(currentStamp))
{
}

QString AccountSessionInterceptor::sessionChangedText()
{
    return QStringLiteral("Account session changed");
}

HttpFailure AccountSessionInterceptor::expired(HttpRequestOptions &options)
{
    options.extra.accountSessionExpired = true;
    options.extra.noRetry = true;
    options.extra.silentError = true;
    HttpFailure failure(HttpFailureKind::cancel, options);
    failure.withErrorText(sessionChangedText());
    return failure;
}

bool AccountSessionInterceptor::stale(const HttpRequestOptions &options, const QString &currentStamp)
{
    return options.extra.accountSession && *options.extra.accountSession != currentStamp;
}

QCoro::Task<HttpInterceptorResult> AccountSessionInterceptor::onRequest(HttpRequestOptions &options, HttpClient &)
{
    const QString current = currentStamp_();
    if (!options.extra.accountSession)
        options.extra.accountSession = current;
    if (stale(options, current))
        co_return HttpInterceptorResult::reject(expired(options));
    co_return HttpInterceptorResult::next();
}

QCoro::Task<HttpInterceptorResult> AccountSessionInterceptor::onResponse(HttpResponse &response, HttpClient &)
{
    if (stale(response.request))
        co_return HttpInterceptorResult::reject(expired(response.request));
    co_return HttpInterceptorResult::next();
}

QCoro::Task<HttpInterceptorResult> AccountSessionInterceptor::onError(HttpFailure &failure, HttpClient &)
{
    if (stale(failure.request()))
        failure = expired(failure.request());
    co_return HttpInterceptorResult::next();
}

} // namespace tavrin
