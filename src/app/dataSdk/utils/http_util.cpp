/*
 * Sets up the client of the application API and hands out one instance for the process. The
 * client's interceptors share the environment with this object, so a change made through
 * environment() reaches them too.
 */
#include "app/dataSdk/utils/http_util.h"

#include "app/config/app_config.h"
#include "app/dataSdk/utils/http_client_factory.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/request_interceptor.h"

namespace tavrin {

HttpUtil &HttpUtil::instance()
{
    // Never deleted, so references to it stay valid even while other statics are destroyed at
    // exit.
    static HttpUtil *const util = new HttpUtil(HttpEnvironment::forProcess());
    return *util;
}

HttpUtil::HttpUtil(std::shared_ptr<HttpEnvironment> environment) : environment_(std::move(environment))
{
    // Uses the member, since the constructor's parameter has been moved from. The session guard
    // isn't named here and keeps its default, on.
    client_ = HttpClientFactory::create(environment_, {.baseUrl = AppConfig::api(),
                                                       .receiveTimeout = std::chrono::seconds(5),
                                                       .reportFailures = true,
                                                       .headers = std::make_shared<RequestInterceptor>(environment_),
                                                       .retryAndNotify = true});
}

void HttpUtil::updateBaseUrl()
{
    client_->setBaseUrl(AppConfig::api());
}

} // namespace tavrin
