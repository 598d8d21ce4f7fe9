#pragma once

#include "app/config/app_config.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "app/utils/clock/virtual_clock.h"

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

// What a workbench built as the program builds it needs for one test: the
// endpoints, the process's store (its layouts kept per account) and the
// virtual clock.
struct WorkbenchScope {
    EndpointsScope endpoints;
    DesktopStoreScope storeScope;
    VirtualClock clock;
    Clock::Override useClock{clock};
};

} // namespace tavrin::test
