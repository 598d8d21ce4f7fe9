#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/modules/home/widgets/dialogs/controllers/launched_tasks.h"
#include "app/utils/json/json_parser.h"

#include "backend/scripted/scripted_tcp_peer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin::test {

// An application API envelope.
inline JsonObject envelope(qint64 code, const QString &msg, JsonValue data)
{
    return JsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}};
}

// The signed-in demo account on the local back end, whose open positions
// are the live ones the position dialog resolves; what reached the order
// endpoints is recorded.
class AssetPositionBackendFixture : public AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("10001"));
        backend.recordRequests(true);
    }

    // The open position on that instrument as the server holds it now.
    std::optional<OrderItemDTO> livePosition(const QString &ticker) const
    {
        for (const DemoOrder &order : backend.state().trading.positions()) {
            if (order.ticker == ticker)
                return OrderItemDTO::fromJson(order.toJson(Decimal()));
        }
        return std::nullopt;
    }

    // A resolver that asks the server's current state at every submit.
    std::function<std::optional<OrderItemDTO>()> resolverOf(const QString &ticker) const
    {
        return [this, ticker] { return livePosition(ticker); };
    }

    // The JSON bodies received for one order operation ("close-order", ...).
    QList<QByteArray> bodiesOf(const QString &operation) const
    {
        QList<QByteArray> bodies;
        for (const BackendRequest &request : backend.receivedRequests()) {
            if (request.path.endsWith(QStringLiteral("/app-api/v1/order/") + operation))
                bodies << request.body;
        }
        return bodies;
    }

    qsizetype orderRequests() const
    {
        qsizetype count = 0;
        for (const BackendRequest &request : backend.receivedRequests())
            count += request.path.contains(QStringLiteral("/app-api/v1/order/")) ? 1 : 0;
        return count;
    }

    // Every later request of the application API answers this envelope.
    void answerEverythingWith(const JsonValue &envelope, int status = 200)
    {
        AppConfig::Endpoints scripted = endpoints;
        scripted.api = backend.origin().toString() + QStringLiteral("/scripted");
        applyEndpoints(scripted);
        backend.routes().addFallback(QStringLiteral("/scripted/"), [envelope, status](const BackendRequest &) {
            return BackendResponse::json(envelope, status);
        });
    }

    // Every later request of the application API reaches a peer that reads
    // it and never answers.
    void answerNothing()
    {
        ASSERT_NE(silent.listenOnLoopback(), 0);
        silent.setFallback(ScriptedReply::json(200, JsonObject{}).stallingBeforeAnswer());
        AppConfig::Endpoints stalled = endpoints;
        stalled.api = silent.origin().toString() + QStringLiteral("/tavrin-bff-app");
        applyEndpoints(stalled);
    }

    // Lets the unanswered request reach its receive time-out, until ended
    // holds. The client arms that time-out when it learns the request has
    // left, which may come after the peer has read it: time moves on in
    // steps until the outcome shows.
    void timeOutTheRequest(const std::function<bool()> &ended)
    {
        ASSERT_TRUE(waitUntil([&] { return silent.requests().size() == 1; }));
        ASSERT_TRUE(waitUntil([&] {
            if (ended())
                return true;
            clock.advanceBy(std::chrono::seconds(6));
            return false;
        }));
    }

    template <typename T>
    std::shared_ptr<bool> launch(QCoro::Task<T> work)
    {
        return tasks.launch(std::move(work));
    }

    ScriptedTcpPeer silent;

    LaunchedTasks tasks;
};

} // namespace tavrin::test
