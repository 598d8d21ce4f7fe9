#pragma once

#include "app/dataSdk/model/api_base_response_model.h"

#include <QString>

#include <QCoroTask>

#include <memory>

namespace tavrin {

class HttpClient;
class HttpEnvironment;

// The realtime channel's own helpers; the namespace keeps this ticket
// client apart from the OAuth client of the same name in app/dataSdk/utils.
namespace ws {

// Fetches the one-time ticket without which the realtime WebSocket cannot
// be opened: POST "/ws-api/v1/auth/build-ticket" below
// AppConfig::webSocketAuthApi(), 10 s connection and receive time-outs,
// the session stamp and the request headers of the application API, and
// no retry and no error notice.
class AuthUtil {
public:
    // The client of the process, made on first use (AppConfig must be set).
    static AuthUtil &instance();
    explicit AuthUtil(std::shared_ptr<HttpEnvironment> environment);
    ~AuthUtil();

    // The answer envelope with the ticket as data. Never throws: any
    // failure (no connection, time-out, status outside 2xx, a body that is
    // not an envelope with a text ticket, a changed session) gives code
    // 10000 with empty data and message.
    QCoro::Task<ApiBaseResponseModel<QString>> getTicket();

    // Reads AppConfig::webSocketAuthApi() again (the debug console's
    // endpoint switch).
    void updateBaseUrl();

    static QString ticketPath();

private:
    std::shared_ptr<HttpEnvironment> environment_;
    std::shared_ptr<HttpClient> client_;
};

} // namespace ws
} // namespace tavrin
