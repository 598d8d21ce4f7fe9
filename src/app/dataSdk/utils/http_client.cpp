#include "app/dataSdk/utils/http_client.h"

#include "app/dataSdk/utils/network_exchange.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/network/network_threads_at_exit.h"

#include <QNetworkAccessManager>

#include <optional>

namespace tavrin {

namespace {

bool isAccepted(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

std::shared_ptr<HttpClient> HttpClient::create(HttpClientSettings settings)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(settings)));
}

HttpClient::HttpClient(HttpClientSettings settings)
    : settings_(std::move(settings)), manager_(std::make_unique<QNetworkAccessManager>())
{
    stopNetworkThreadAtExit(*manager_);
}

HttpClient::~HttpClient() = default;

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    interceptors_.append(std::move(interceptor));
}

void HttpClient::addEventListener(std::shared_ptr<HttpEventListener> listener)
{
    listeners_.append(std::move(listener));
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequestOptions options)
{
    if (closed_)
        throw StateError(QStringLiteral("The HTTP client is closed"));
    // The call holds its client: the interceptors and the network manager
    // stay valid across every wait below.
    const std::shared_ptr<HttpClient> self = shared_from_this();
    if (options.baseUrl.isEmpty())
        options.baseUrl = settings_.baseUrl;
    if (!options.contentType)
        options.contentType = settings_.contentType;
    co_return co_await self->fetch(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequestOptions options)
{
    // This request's own copies: an interceptor or listener added while it
    // waits takes part from the next request on, and never invalidates the
    // iteration below.
    const QList<std::shared_ptr<HttpInterceptor>> interceptors = interceptors_;
    const QList<std::shared_ptr<HttpEventListener>> listeners = listeners_;
    std::optional<HttpResponse> response;
    std::optional<HttpFailure> failure;
    bool runErrorInterceptors = true;

    for (const auto &interceptor : interceptors) {
        HttpInterceptorResult step = co_await interceptor->onRequest(options, *this);
        if (step.action == HttpInterceptorResult::Action::resolve) {
            response = std::move(step.response);
            break;
        }
        if (step.action == HttpInterceptorResult::Action::reject) {
            failure = std::move(step.failure);
            runErrorInterceptors = step.callFollowingErrorInterceptors;
            break;
        }
    }

    if (!response && !failure) {
        try {
            HttpResponse answer = co_await runNetworkExchange(
                *manager_, options, {settings_.connectTimeout, settings_.receiveTimeout}, listeners);
            if (isAccepted(answer.status)) {
                response = std::move(answer);
            } else {
                failure.emplace(HttpFailureKind::badResponse, options);
                failure->withResponse(std::move(answer));
            }
        } catch (const HttpFailure &networkFailure) {
            failure = networkFailure;
        }
        if (response) {
            for (const auto &interceptor : interceptors) {
                HttpInterceptorResult step = co_await interceptor->onResponse(*response, *this);
                if (step.action == HttpInterceptorResult::Action::reject) {
                    failure = std::move(step.failure);
                    response.reset();
                    runErrorInterceptors = step.callFollowingErrorInterceptors;
                    break;
                }
                if (step.action == HttpInterceptorResult::Action::resolve) {
                    response = std::move(step.response);
                    break;
                }
            }
        }
    }

    if (failure && runErrorInterceptors) {
        for (const auto &interceptor : interceptors) {
            HttpInterceptorResult step = co_await interceptor->onError(*failure, *this);
            if (step.action == HttpInterceptorResult::Action::resolve) {
                response = std::move(step.response);
                failure.reset();
                break;
            }
            if (step.action == HttpInterceptorResult::Action::reject) {
                failure = std::move(step.failure);
                break;
            }
        }
    }

    if (failure)
        throw *failure;
    co_return std::move(*response);
}

} // namespace tavrin
