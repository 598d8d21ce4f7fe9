#include "app/dataSdk/utils/auth_util.h"

#include "app/config/app_config.h"
#include "app/dataSdk/model/envelope_read_failure.h"
#include "app/dataSdk/utils/http_client_factory.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

const QByteArray formType = "application/x-www-form-urlencoded";

HttpRequestOptions tokenRequest(JsonObject form)
{
    HttpRequestOptions options;
    options.method = "POST";
    options.path = AuthUtil::tokenPath();
    options.body = std::move(form);
    options.contentType = formType;
    options.headers.set("Content-Type", formType);
    return options;
}

const JsonObject &answerObject(const HttpResponse &response, const QString &reader)
{
    if (!response.data.isObject()) {
        const FormatException error(QStringLiteral("The token answer is not a JSON object"));
        logEnvelopeReadFailure(reader, JsonObject(), error);
        throw error;
    }
    return response.data.asObject();
}

} // namespace

AuthUtil &AuthUtil::instance()
{
    static AuthUtil *const util = new AuthUtil(HttpEnvironment::forProcess());
    return *util;
}

AuthUtil::AuthUtil(std::shared_ptr<HttpEnvironment> environment) : environment_(std::move(environment))
{
    client_ = HttpClientFactory::create(
        environment_,
        {.baseUrl = AppConfig::authApi(), .receiveTimeout = std::chrono::seconds(10), .retryAndNotify = true});
}

void AuthUtil::updateBaseUrl()
{
    client_->setBaseUrl(AppConfig::authApi());
}

QCoro::Task<ApiBaseResponseModel<AuthTokenDTO>> AuthUtil::getLoginToken(LoginDTO login)
{
    HttpRequestOptions options = tokenRequest(login.toJson());
    options.headers.set("Authorization", "Basic " + AppConfig::basicAuthToken().toUtf8());
    const std::shared_ptr<HttpClient> client = client_;
    const HttpResponse response = co_await client->send(std::move(options));
    co_return ApiBaseResponseModel<AuthTokenDTO>::fromJson(
        answerObject(response, QStringLiteral("ApiBaseResponseModel")), &AuthTokenDTO::fromJson);
}

QCoro::Task<AuthTokenDTO> AuthUtil::exchangeCommunityToken(QString traderToken)
{
    JsonObject form;
    form.append(QStringLiteral("grant_type"), QStringLiteral("community_token"));
    form.append(QStringLiteral("client_id"), communityClientId());
    form.append(QStringLiteral("trader_token"), std::move(traderToken));
    co_return co_await communityToken(std::move(form));
}

QCoro::Task<AuthTokenDTO> AuthUtil::refreshCommunityAccessToken(QString refreshToken)
{
    JsonObject form;
    form.append(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.append(QStringLiteral("client_id"), communityClientId());
    form.append(QStringLiteral("refresh_token"), std::move(refreshToken));
    co_return co_await communityToken(std::move(form));
}

QCoro::Task<AuthTokenDTO> AuthUtil::communityToken(JsonObject form)
{
    // A throw-away client per call, with no interceptors, closed whatever
    // the outcome: a slow exchange never holds up a refresh or a sign-in.
    const std::shared_ptr<HttpClient> client = HttpClientFactory::create(
        nullptr,
        {.baseUrl = AppConfig::authApi(), .receiveTimeout = std::chrono::seconds(20), .sessionGuard = false});
    struct CloseAtEnd {
        HttpClient &client;
        ~CloseAtEnd() { client.close(); }
    } closeAtEnd{*client};

    const HttpResponse response = co_await client->send(tokenRequest(std::move(form)));
    const JsonObject &body = answerObject(response, QStringLiteral("AuthTokenDTO"));
    const JsonValue *data = body.find(u"data");
    co_return AuthTokenDTO::fromJson(data && data->isObject() ? data->asObject() : body);
}

} // namespace tavrin
