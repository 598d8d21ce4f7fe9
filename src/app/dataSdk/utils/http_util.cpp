#include "app/dataSdk/utils/http_util.h"

#include "app/config/app_config.h"
#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/crash_report_http_listener.h"
#include "app/dataSdk/utils/error_interceptor.h"
#include "app/dataSdk/utils/failed_request_interceptor.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/request_interceptor.h"

namespace tavrin {

HttpUtil &HttpUtil::instance()
{
    static HttpUtil *const util = new HttpUtil(HttpEnvironment::forProcess());
    return *util;
}

HttpUtil::HttpUtil(std::shared_ptr<HttpEnvironment> environment) : environment_(std::move(environment))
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
    client_->addInterceptor(std::make_shared<RequestInterceptor>(environment_));
    client_->addInterceptor(std::make_shared<ErrorInterceptor>(3, 500, environment_));
}

void HttpUtil::updateBaseUrl()
{
    client_->setBaseUrl(AppConfig::api());
}

} // namespace tavrin
