#include "app/dataSdk/ws/utils/auth_util.h"

#include "app/config/app_config.h"
#include "app/dataSdk/utils/http_client.h"
#include "app/dataSdk/utils/http_client_factory.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/request_interceptor.h"

#include <chrono>
#include <exception>

namespace tavrin::ws {

namespace {

ApiBaseResponseModel<QString> noTicket()
{
    return ApiBaseResponseModel<QString>{10000, QString(), QString()};
}

} // namespace

AuthUtil &AuthUtil::instance()
{
    static AuthUtil *const util = new AuthUtil(HttpEnvironment::forProcess());
    return *util;
}

AuthUtil::AuthUtil(std::shared_ptr<HttpEnvironment> environment) : environment_(std::move(environment))
{
    // No retries or notices: a failed ticket request is neither retried nor
    // shown; the connection's own check schedules the next attempt.
    client_ = HttpClientFactory::create(environment_, {.baseUrl = AppConfig::webSocketAuthApi(),
                                                       .receiveTimeout = std::chrono::seconds(10),
                                                       .headers = std::make_shared<RequestInterceptor>(environment_)});
}

AuthUtil::~AuthUtil() = default;

QString AuthUtil::ticketPath()
{
    return QStringLiteral("/ws-api/v1/auth/build-ticket");
}

QCoro::Task<ApiBaseResponseModel<QString>> AuthUtil::getTicket()
{
    // The client lives as long as the call, whatever happens to this object.
    const std::shared_ptr<HttpClient> client = client_;
    HttpRequestOptions options;
    options.method = "POST";
    options.path = ticketPath();
    options.extra.noRetry = true;
    options.extra.silentError = true;
    try {
        const HttpResponse response = co_await client->send(std::move(options));
        if (!response.data.isObject())
            co_return noTicket();
        co_return ApiBaseResponseModel<QString>::fromJson(response.data.asObject());
    } catch (const std::exception &) {
        co_return noTicket();
    }
}

void AuthUtil::updateBaseUrl()
{
    client_->setBaseUrl(AppConfig::webSocketAuthApi());
}

} // namespace tavrin::ws
