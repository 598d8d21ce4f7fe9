#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/model/auth_token_dto.h"
#include "app/dataSdk/model/login_dto.h"
#include "app/dataSdk/utils/http_client.h"

#include <QCoroTask>

#include <memory>

namespace tavrin {

class HttpEnvironment;

// The client of the authorisation server: the sign-in token (password
// grant, with the application's HTTP Basic client credentials) and the
// community service's token exchange and refresh. Every call posts a
// URL-encoded form to "/oauth2/token" under AppConfig::authApi(). It holds
// no tokens.
class AuthUtil {
public:
    // The client of the process, made on first use (AppConfig must be set).
    static AuthUtil &instance();

    explicit AuthUtil(std::shared_ptr<HttpEnvironment> environment);

    // The community client's id (public, not a secret).
    static QString communityClientId() { return QStringLiteral("shdjdf-eflrxgeej-pqqezd"); }
    static QString tokenPath() { return QStringLiteral("/oauth2/token"); }

    // Through the sign-in client (connection and receive time-outs 10 s,
    // the session stamp and the error handling with its retries and notices).
    QCoro::Task<ApiBaseResponseModel<AuthTokenDTO>> getLoginToken(LoginDTO login);
    // Each through its own client (connection time-out 10 s, receive
    // time-out 20 s): no interceptors, no notices, no retry.
    QCoro::Task<AuthTokenDTO> exchangeCommunityToken(QString traderToken);
    QCoro::Task<AuthTokenDTO> refreshCommunityAccessToken(QString refreshToken);

    // Reads AppConfig::authApi() again (the debug console's endpoint switch).
    void updateBaseUrl();

    HttpClient &client() const { return *client_; }

private:
    static QCoro::Task<AuthTokenDTO> communityToken(JsonObject form);

    std::shared_ptr<HttpEnvironment> environment_;
    std::shared_ptr<HttpClient> client_;
};

} // namespace tavrin
