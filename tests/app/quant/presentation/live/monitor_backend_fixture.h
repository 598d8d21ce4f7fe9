#pragma once

#include "app/quant/adapters/broker/broker_backend_fixture.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/event_bus/event_bus.h"
#include "support/test_support.h"

#include <QSet>

#include <memory>
#include <optional>

namespace tavrin::test {

// The held orders' path of the trading API, which several monitors read.
inline constexpr char kHeldOrdersPath[] = "order/get-holding-orders";

// A decimal of the text, none without one.
inline std::optional<Decimal> optionalDecimal(const char *text)
{
    return text ? std::optional<Decimal>(Decimal::parse(QString::fromLatin1(text))) : std::nullopt;
}

// The monitors' world: the local back end behind the broker fixture's
// recording prefix, a bus of the test's own and a session stamp the test
// can move (a sign-out). Operations listed in `held` keep their answers
// back until the test releases them.
class MonitorBackendFixture : public BrokerBackendFixture {
protected:
    using BrokerBackendFixture::BrokerBackendFixture;

    void SetUp() override
    {
        BrokerBackendFixture::SetUp();
        for (const char *operation : {"public/get-support-coin", "fund/get-spot-wallet", "order/get-holding-orders",
                                      "order/trade-history", "order/close-order", "market/ticker-list",
                                      "market/ticker-detail", "market/search-ticker", "public/get-maker-info"})
            through(QString::fromLatin1(operation));
    }

    // The operation's answers from now on: the script's or the back end's,
    // kept back while the operation is held.
    void answer(const QString &operation, Script script)
    {
        scripts.insert(operation, [this, operation, script](const BrokerCall &call, const Forward &forward) {
            BackendResponse response = script ? script(call, forward) : forward();
            if (held.contains(operation))
                response.delivery = BackendResponse::Delivery::hold;
            return response;
        });
    }
    void through(const QString &operation) { answer(operation, {}); }
    void answerData(const QString &operation, JsonValue data)
    {
        answer(operation, [data](const BrokerCall &, const Forward &) { return success(data); });
    }

    // Waits for the back end to keep back this many answers in all.
    void awaitHeld(qsizetype count)
    {
        ASSERT_TRUE(waitUntil([&] { return backend.heldReplyCount() >= count; }));
    }
    // Delivers the queued bus events and what they start.
    void settleUntil(const std::function<bool()> &done) { ASSERT_TRUE(waitUntil([&] { settle(); return done(); })); }

    // Starts the task; the flag turns true when it has ended.
    static std::shared_ptr<bool> launch(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        startDetached([](QCoro::Task<void> work, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
            co_await std::move(work);
            *flag = true;
        }(std::move(task), done),
                      QStringLiteral("a monitor test step"));
        return done;
    }

    std::function<QString()> sessionStamp()
    {
        return [this] { return session; };
    }

    EventBus bus;
    QString session = QStringLiteral("session-1");
    QSet<QString> held;
};

} // namespace tavrin::test
