#pragma once

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "backend/server/backend_response.h"

#include <QList>

#include <memory>

namespace tavrin::test {

// The application API client against the local back end. Each test serves
// the paths it calls below a prefix of its own, so the back end's demo
// endpoints never answer in its place; every request served is recorded.
class ApiProviderFixture : public HttpFixture {
protected:
    static QString prefix() { return QStringLiteral("/api-provider-test"); }

    void SetUp() override
    {
        HttpFixture::SetUp();
        http = std::make_unique<HttpUtil>(environment);
        http->client().setBaseUrl(backend.origin().toString() + prefix());
        provider = ApiProvider(http.get());
    }

    // Serves method and path (relative to the client's base address) with
    // one answer.
    void serve(const QByteArray &method, const QString &path, BackendResponse answer)
    {
        backend.routes().add(method, prefix() + path, [received = received, answer](const BackendRequest &request) {
            received->append(request);
            return answer;
        });
    }

    // An answer of the JSON text as "application/json".
    static BackendResponse jsonAnswer(const QByteArray &text)
    {
        return BackendResponse{200, "application/json", text};
    }

    static JsonValue parsed(const QByteArray &text) { return Json::parse(QByteArrayView(text)); }

    std::shared_ptr<QList<BackendRequest>> received = std::make_shared<QList<BackendRequest>>();
    std::unique_ptr<HttpUtil> http;
    ApiProvider provider;
};

} // namespace tavrin::test
