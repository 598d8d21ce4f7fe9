#include "app/data/providers/http_util_old.h"

#include "app/config/app_config.h"
#include "app/data/providers/request_interceptor_old.h"
#include "app/dataSdk/utils/http_client_factory.h"
#include "app/dataSdk/utils/http_environment.h"

namespace tavrin {

HttpUtilOld &HttpUtilOld::instance()
{
    static HttpUtilOld *const util = new HttpUtilOld(HttpEnvironment::forProcess());
    return *util;
}

HttpUtilOld::HttpUtilOld(std::shared_ptr<HttpEnvironment> environment) : environment_(std::move(environment))
{
    client_ = HttpClientFactory::create(environment_,
                                        {.baseUrl = AppConfig::api(),
                                         .receiveTimeout = std::chrono::seconds(5),
                                         .reportFailures = true,
                                         .headers = std::make_shared<RequestInterceptorOld>(environment_)});
}

void HttpUtilOld::updateBaseUrl()
{
    client_->setBaseUrl(AppConfig::api());
}

} // namespace tavrin
