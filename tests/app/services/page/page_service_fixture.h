#pragma once

#include "app/services/global/global_service_fixture.h"

#include "app/config/app_config.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/localization/key_translator.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/page/page_service.h"
#include "app/utils/network/direct_desktop_http_overrides.h"

#include "backend/server/backend_paths.h"
#include "backend/server/backend_server.h"

#include <QStringList>

#include <memory>

namespace tavrin::test {

// The page service against the local back end, with the global service
// (signed in or not, no account services) and virtual time. The API is
// served below apiPath: the back end's own application API, or a prefix
// nobody serves, so that a test answers every call itself. Every request
// the back end receives is recorded.
class PageServiceFixture : public GlobalServiceFixture {
protected:
    explicit PageServiceFixture(QString apiPath) : apiPath_(std::move(apiPath)) {}

    void SetUp() override
    {
        GlobalServiceFixture::SetUp();
        KeyTranslator::install();
        DirectDesktopHttpOverrides::install();
        ASSERT_NE(backend.listenOnLoopback(), 0);
        AppConfig::resetForTesting();
        const QString origin = backend.origin().toString();
        applyEndpoints({.api = origin + apiPath_,
                        .authApi = origin + BackendPaths::auth(),
                        .basicAuthToken = backend.settings().basicAuthToken(),
                        .webSocket = backend.webSocketUrl().toString(),
                        .webSocketAuthApi = origin + BackendPaths::socket(),
                        .appHelpOrigin = origin});
        http = std::make_unique<HttpUtil>(HttpEnvironment::forProcess());
        DependencyContainer::instance().put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
        backend.recordRequests(true);
    }

    void TearDown() override
    {
        GlobalServiceFixture::TearDown();
        page.reset();
        AppConfig::resetForTesting();
    }

    // Starts the global service, which signs in the stored user (if any),
    // in English and without account services.
    void startGlobal()
    {
        start({.accountServices = {}, .preferredLocales = [] { return QStringList{QStringLiteral("en-US")}; }});
    }

    // Makes a page service that is not registered, so nothing starts it.
    void makePage(PageService::Options options = {}) { page = std::make_shared<PageService>(std::move(options)); }

    // Answers POST on the operation's path (after "/app-api/v1/") with the
    // answer the handle holds at the time; the test may change it.
    std::shared_ptr<BackendResponse> serve(const QString &operation, BackendResponse answer)
    {
        auto held = std::make_shared<BackendResponse>(std::move(answer));
        backend.routes().add("POST", operationsPath() + operation,
                             [held](const BackendRequest &) { return *held; });
        return held;
    }

    // A success envelope around the data.
    static BackendResponse success(JsonValue data)
    {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), std::move(data)}});
    }

    // An internal error of the server.
    static BackendResponse serverError()
    {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 500}, {QStringLiteral("msg"), QStringLiteral("down")}}, 500);
    }

    // The operations received (the paths after "/app-api/v1/"), in order.
    QStringList receivedPaths() const
    {
        QStringList paths;
        for (const BackendRequest &request : backend.receivedRequests()) {
            if (request.path.startsWith(operationsPath()))
                paths << request.path.mid(operationsPath().size());
        }
        return paths;
    }

    BackendServer backend;
    std::unique_ptr<HttpUtil> http;
    std::shared_ptr<PageService> page;

    // The back end's path of the application API's operations.
    QString operationsPath() const { return apiPath_ + QStringLiteral("/app-api/v1/"); }

private:

    QString apiPath_;
};

} // namespace tavrin::test
