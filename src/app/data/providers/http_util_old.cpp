#include "app/data/providers/http_util_old.h"

#include "app/config/app_config.h"
#include "app/data/providers/request_interceptor_old.h"
#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/crash_report_http_listener.h"
#include "app/dataSdk/utils/failed_request_interceptor.h"
#include "app/dataSdk/utils/http_environment.h"

namespace tavrin {

HttpUtilOld &HttpUtilOld::instance()
{
    static HttpUtilOld *const util = new HttpUtilOld(HttpEnvironment::forProcess());
    return *util;
}

HttpUtilOld::HttpUtilOld(std::shared_ptr<HttpEnvironment> environment) : environment_(std::move(environment))
{
    HttpClientSettings settings;
    settings.baseUrl = AppConfig::api();
    settings.connectTimeout = std::chrono::seconds(10);
    settings.receiveTimeout = std::chrono::seconds(5);
    client_ = HttpClient::create(settings);
    client_->addEventListener(std::make_shared<CrashReportHttpListener>());
    client_->addInterceptor(std::make_shared<FailedRequestInterceptor>());
    client_->addInterceptor(std::make_shared<AccountSessionInterceptor>(
        [environment = environment_] { return environment->sessionStamp(); }));
    client_->addInterceptor(std::make_shared<RequestInterceptorOld>(environment_));
}

} // namespace tavrin
