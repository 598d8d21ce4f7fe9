#pragma once

#include "app/dataSdk/utils/http_client.h"

#include <memory>

namespace tavrin {

class HttpEnvironment;

// The HTTP client of the older API ("/api/mob/..."): the same base address
// as the application API's (AppConfig::api(), taken again by
// updateBaseUrl when the debug console switches endpoints), connection time-out 10 s, receive time-out
// 5 s, JSON bodies; the crash report's failed-request interceptor, the
// session stamp and the older request headers. No business-code check, no
// notices, no retries and no sign-out: every failure reaches the caller.
class HttpUtilOld {
public:
    static HttpUtilOld &instance();

    explicit HttpUtilOld(std::shared_ptr<HttpEnvironment> environment);

    HttpClient &client() const { return *client_; }
    // Takes the current AppConfig::api() as the base address.
    void updateBaseUrl();

private:
    std::shared_ptr<HttpEnvironment> environment_;
    std::shared_ptr<HttpClient> client_;
};

} // namespace tavrin
