#include "app/dataSdk/utils/error_interceptor.h"

#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/http_client.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/silent_error_sections.h"
#include "app/utils/clock/clock.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/navigation/app_navigation.h"

#include <optional>

namespace tavrin {

namespace {

bool endsTheSession(qint64 code)
{
    return code == 10010 || code == 10016 || code == 10017 || code == 10018;
}

bool isRetriedKind(HttpFailureKind kind)
{
    return kind == HttpFailureKind::connectionTimeout || kind == HttpFailureKind::receiveTimeout;
}

// The business code of a JSON object answer, when it is an integer other than 0.
std::optional<qint64> businessCode(const JsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const JsonValue *code = body.asObject().find(u"code");
    if (!code || !code->isInteger())
        return std::nullopt;
    const std::optional<qint64> value = code->asNumber().toInt64();
    if (!value || *value == 0)
        return std::nullopt;
    return value;
}

} // namespace

ErrorInterceptor::ErrorInterceptor(int maxRetries, int retryDelayMs, std::shared_ptr<const HttpEnvironment> environment)
    : maxRetries_(maxRetries), retryDelayMs_(retryDelayMs), environment_(std::move(environment))
{
}

bool ErrorInterceptor::shouldShowExp() const
{
    return environment_->developerAccountIds().contains(environment_->userId());
}

void ErrorInterceptor::endSession(qint64 code) const
{
    const std::shared_ptr<AppNavigation> navigation = environment_->navigation();
    if (environment_->isSignedIn()) {
        if (navigation)
            navigation->replaceAll(loginRoute());
    } else if ((code == 10017 || code == 10018) && navigation && navigation->currentRouteName() != loginRoute()) {
        navigation->replaceAll(loginRoute());
    }
    environment_->setSignedOut();
}

QCoro::Task<HttpInterceptorResult> ErrorInterceptor::onResponse(HttpResponse &response, HttpClient &)
{
    const std::optional<qint64> code = businessCode(response.data);
    if (!code)
        co_return HttpInterceptorResult::next();
    const JsonValue *msgValue = response.data.asObject().find(u"msg");
    const QString msg = msgValue && !msgValue->isNull() ? jsonTextForm(*msgValue)
                                                        : QStringLiteral("Unknown business error");
    if (!SilentErrorSections::shouldSilence(response.request.extra))
        environment_->showNotice(msg);
    if (endsTheSession(*code))
        endSession(*code);
    HttpFailure failure(HttpFailureKind::badResponse, response.request);
    failure.withResponse(response).withApiError(std::make_shared<ApiException>(*code, msg));
    co_return HttpInterceptorResult::reject(std::move(failure));
}

QCoro::Task<HttpInterceptorResult> ErrorInterceptor::onError(HttpFailure &failure, HttpClient &client)
{
    HttpRequestOptions &request = failure.request();
    if (request.extra.accountSessionExpired
        || AccountSessionInterceptor::stale(request, environment_->sessionStamp()))
        co_return HttpInterceptorResult::reject(AccountSessionInterceptor::expired(request));

    const std::shared_ptr<const ApiException> error = ApiException::create(failure);

    if (!request.extra.noRetry && isRetriedKind(failure.kind()) && request.extra.retryCount < maxRetries_) {
        const int attempt = request.extra.retryCount;
        request.extra.retryCount = attempt + 1;
        co_await Clock::current().delay(std::chrono::milliseconds(qint64(retryDelayMs_) << attempt));
        if (AccountSessionInterceptor::stale(request, environment_->sessionStamp()))
            co_return HttpInterceptorResult::reject(AccountSessionInterceptor::expired(request));
        // The new request passes every interceptor again: it keeps the first
        // attempt's stamp, gets fresh headers and, when it fails, has shown
        // its own notice or retried further.
        std::optional<HttpFailure> retryFailure;
        try {
            HttpResponse answer = co_await client.send(request);
            co_return HttpInterceptorResult::resolve(std::move(answer));
        } catch (const HttpFailure &next) {
            retryFailure = next;
        }
        co_return HttpInterceptorResult::reject(std::move(*retryFailure));
    }

    showFailure(failure, *error);
    co_return HttpInterceptorResult::reject(failure);
}

void ErrorInterceptor::showFailure(const HttpFailure &failure, const ApiException &error) const
{
    if (dynamic_cast<const UnauthorisedException *>(&error)) {
        // The end of a session is always told, also for a silenced request.
        if (environment_->isSignedIn()) {
            if (const std::shared_ptr<AppNavigation> navigation = environment_->navigation())
                navigation->replaceAll(loginRoute());
        }
        environment_->showNotice(error.msg());
        environment_->setSignedOut();
        return;
    }
    if (SilentErrorSections::shouldSilence(failure.request().extra))
        return;
    QString text = error.msg();
    if (shouldShowExp())
        text += QLatin1Char('\n') + failure.request().url().toString();
    environment_->showNotice(text);
}

} // namespace tavrin
