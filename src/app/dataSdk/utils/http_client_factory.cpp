/*
 * Turns a set of options into a ready HTTP client: the settings first, then the listener and the
 * interceptors, one after another. The client runs its interceptors in the order they were added,
 * so moving one of the blocks in create() changes how requests behave.
 */
#include "app/dataSdk/utils/http_client_factory.h"

#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/crash_report_http_listener.h"
#include "app/dataSdk/utils/error_interceptor.h"
#include "app/dataSdk/utils/failed_request_interceptor.h"
#include "app/dataSdk/utils/http_environment.h"

namespace tavrin {

namespace {

constexpr int retries = 3;
constexpr int retryDelayMs = 500;

} // namespace

std::shared_ptr<HttpClient> HttpClientFactory::create(const std::shared_ptr<const HttpEnvironment> &environment,
                                                      const Options &options)
{
    HttpClientSettings settings;
    settings.baseUrl = options.baseUrl;
    settings.connectTimeout = std::chrono::seconds(10);
    settings.receiveTimeout = options.receiveTimeout;
    settings.contentType = "application/json";
    std::shared_ptr<HttpClient> client = HttpClient::create(std::move(settings));
    if (options.reportFailures) {
        client->addEventListener(std::make_shared<CrashReportHttpListener>());
        client->addInterceptor(std::make_shared<FailedRequestInterceptor>());
    }
    if (options.sessionGuard) {
        // The lambda holds its own copy of the shared pointer, so the environment lives as long as
        // the interceptor, and the stamp is read at each call, not once here. As sessionGuard is
        // on by default, a caller that passes a null environment must switch it off.
        client->addInterceptor(
            std::make_shared<AccountSessionInterceptor>([environment] { return environment->sessionStamp(); }));
    }
    if (options.headers)
        client->addInterceptor(options.headers);
    if (options.retryAndNotify)
        client->addInterceptor(std::make_shared<ErrorInterceptor>(retries, retryDelayMs, environment));
    return client;
}

} // namespace tavrin
