#pragma once

#include "app/dataSdk/utils/http_client.h"
#include "app/dataSdk/utils/silent_error_sections.h"

#include <QCoroTask>

#include <memory>
#include <type_traits>

namespace tavrin {

class HttpEnvironment;

// The HTTP client of the application API. Its base address is
// AppConfig::api(); connection time-out 10 s, receive time-out 5 s; JSON
// bodies; interceptors in this order: the crash report's failed-request
// interceptor, the session stamp, the request headers (one request at a
// time) and the error handling with its time-out retries.
class HttpUtil {
public:
    // The client of the process, made on first use (AppConfig must be set).
    static HttpUtil &instance();

    explicit HttpUtil(std::shared_ptr<HttpEnvironment> environment);

    HttpClient &client() const { return *client_; }
    const std::shared_ptr<HttpEnvironment> &environment() const { return environment_; }

    // Reads AppConfig::api() again (the debug console's endpoint switch).
    void updateBaseUrl();

    // Runs the action with error notices suppressed for every request
    // while it runs, and completes with its result or passes its failure on.
    template <typename Action>
    static std::invoke_result_t<Action &> runWithSilentErrors(Action action)
    {
        const SilentErrorSections::Scope silent;
        co_return co_await action();
    }

    static bool shouldSilenceErrors(const HttpRequestExtra &extra) { return SilentErrorSections::shouldSilence(extra); }

private:
    std::shared_ptr<HttpEnvironment> environment_;
    std::shared_ptr<HttpClient> client_;
};

} // namespace tavrin
