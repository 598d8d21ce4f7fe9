#pragma once

#include "app/dataSdk/utils/http_client.h"

#include <QString>

#include <chrono>
#include <memory>

namespace tavrin {

class HttpEnvironment;
class HttpInterceptor;

// Builds the system's HTTP clients, so that each is set up the same way:
// a 10 s connection time-out and JSON bodies, and the chosen interceptors
// in one fixed order (failed-request reports, the account-session guard,
// the header interceptor, then retries and notices).
class HttpClientFactory {
public:
    struct Options {
        QString baseUrl;
        // Zero: no limit.
        std::chrono::milliseconds receiveTimeout{0};
        // Reports failed requests to the crash reports.
        bool reportFailures = false;
        // Drops the answers of requests that an earlier account session made.
        bool sessionGuard = true;
        // Adds the headers of the API the client talks to; none: no headers.
        std::shared_ptr<HttpInterceptor> headers = nullptr;
        // Retries failures (3 times, 500 ms apart) and shows their notices.
        bool retryAndNotify = false;
    };

    // The environment may be null for a client with neither the session
    // guard nor retries.
    static std::shared_ptr<HttpClient> create(const std::shared_ptr<const HttpEnvironment> &environment,
                                              const Options &options);
};

} // namespace tavrin
