#pragma once

#include "app/services/global/account_backend_fixture.h"

#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/utils/silent_error_sections.h"
#include "app/utils/json/json_parser.h"

#include "backend/server/backend_paths.h"

#include <QHash>

#include <functional>
#include <memory>

namespace tavrin::test {

// One application API call as the back end received it.
struct BrokerCall {
    QString operation; // the path after "/app-api/v1/"
    JsonValue body;    // null when the request had none
    QByteArray bytes;  // the body as it arrived
    bool silenced = false; // whether error notices were suppressed while it was served
};

// The broker's four operations against the local back end, signed in with
// a real token, on virtual time. The application API is served below a
// prefix of its own: each call is recorded and, unless the test scripts an
// answer for its operation, handed to the back end's own endpoint.
class BrokerBackendFixture : public AccountBackendFixture {
protected:
    using AccountBackendFixture::AccountBackendFixture;
    using Forward = std::function<BackendResponse()>;
    using Script = std::function<BackendResponse(const BrokerCall &, const Forward &)>;

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("broker-user"));
        endpoints.api = backend.origin().toString() + QString::fromLatin1(kPrefix);
        applyEndpoints(endpoints);
        backend.routes().addFallback(QString::fromLatin1(kPrefix) + QLatin1Char('/'),
                                     [this](const BackendRequest &request) { return serve(request); });
        http = std::make_unique<HttpUtil>(HttpEnvironment::forProcess());
        api = std::make_shared<ApiProvider>(http.get());
    }

    // Answers the operation ("market/kline-list") by the script from now on.
    void script(const QString &operation, Script answer) { scripts.insert(operation, std::move(answer)); }

    // A success envelope around the data.
    static BackendResponse success(JsonValue data)
    {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), std::move(data)}});
    }

    // The calls of one operation, in arrival order.
    QList<BrokerCall> callsOf(const QString &operation) const
    {
        QList<BrokerCall> found;
        for (const BrokerCall &call : calls) {
            if (call.operation == operation)
                found.append(call);
        }
        return found;
    }

    std::unique_ptr<HttpUtil> http;
    std::shared_ptr<ApiProvider> api;
    QList<BrokerCall> calls;
    QHash<QString, Script> scripts;

private:
    static constexpr char kPrefix[] = "/broker-test";

    BackendResponse serve(const BackendRequest &request)
    {
        const QString operations = QString::fromLatin1(kPrefix) + QStringLiteral("/app-api/v1/");
        BrokerCall call;
        call.operation = request.path.mid(operations.size());
        call.body = request.body.isEmpty() ? JsonValue() : Json::parse(request.body);
        call.bytes = request.body;
        call.silenced = SilentErrorSections::openCount() > 0;
        calls.append(call);
        const Forward forward = [this, request] {
            BackendRequest real = request;
            real.path = BackendPaths::app() + request.path.mid(qsizetype(sizeof(kPrefix)) - 1);
            real.encodedPath = real.path;
            return backend.answer(real);
        };
        const auto scripted = scripts.constFind(call.operation);
        return scripted != scripts.cend() ? (*scripted)(call, forward) : forward();
    }
};

} // namespace tavrin::test
