#pragma once

#include "app/config/app_config.h"

namespace tavrin::test {

// Loopback endpoints for one test, as start-up sets them before anything
// forms an account's storage keys.
class EndpointsScope {
public:
    EndpointsScope()
    {
        AppConfig::Endpoints endpoints;
        endpoints.api = QStringLiteral("http://127.0.0.1:9/tavrin-bff-app");
        endpoints.authApi = QStringLiteral("http://127.0.0.1:9/tavrin-auth");
        AppConfig::setEndpoints(endpoints);
    }
    ~EndpointsScope() { AppConfig::resetForTesting(); }
    EndpointsScope(const EndpointsScope &) = delete;
    EndpointsScope &operator=(const EndpointsScope &) = delete;
};

} // namespace tavrin::test
