/*
 * Builds a live run on the demo account for each test and gives the tests short calls to act on
 * it. SetUp makes the account, the positions, the logs and the run, each resting on the ones
 * before; the model, entry and exit helpers hand their work to LiveRunScene. The other helpers
 * drive a coroutine to its end, change what the back end answers, or read and write the journal
 * behind the run's positions.
 */
#include "live_run_fixture.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavrin::test {

void LiveRunFixture::SetUp()
{
    BrokerBackendFixture::SetUp();
    account = std::make_unique<LiveBackendAccount>(api);
    positions = std::make_unique<LiveBackendPositions>(*account, store);
    logs = std::make_unique<QuantMonitorLogs>(QuantMonitorLogs::Options{});
    run = LiveRunScene::run(*positions, product, *logs, liveModel(linearMargin()));
}

void LiveRunFixture::TearDown()
{
    // Taken down in the reverse of SetUp, since the run was built on the positions and logs, and
    // the positions on the account; the base goes last because it was set up first.
    run.reset();
    logs.reset();
    positions.reset();
    account.reset();
    BrokerBackendFixture::TearDown();
}

JsonObject LiveRunFixture::liveModel(const JsonObject &context)
{
    return LiveRunScene::model(context);
}

JsonObject LiveRunFixture::linearMargin(const QString &leverage, const QString &entryPercent)
{
    return LiveRunScene::linearMargin(leverage, entryPercent);
}

QuantLiveRecovery::Run LiveRunFixture::recoveryRun() const
{
    // Built from the model the run holds at the time of the call, so call it after useModel().
    return LiveRunScene::recoveryRun(run->model);
}

void LiveRunFixture::useModel(const JsonObject &model)
{
    LiveRunScene::useModel(*run, model);
}

QuantLiveIntent LiveRunFixture::entry(JsonObject settings, JsonObject inputs)
{
    return LiveRunScene::entry(settings, std::move(inputs));
}

QuantLiveIntent LiveRunFixture::exit(JsonObject settings, const QString &node)
{
    return LiveRunScene::exit(settings, node);
}

QString LiveRunFixture::drive(QCoro::Task<void> work, std::chrono::milliseconds step)
{
    using namespace std::chrono_literals;
    bool done = false;
    QString failure;
    // The lambda captures nothing and gets its state as parameters: these live in the coroutine's
    // frame, while captures would go with the temporary closure before the work resumes.
    auto wrapped = [](QCoro::Task<void> inner, bool *finished, QString *text) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (const StateError &error) {
            *text = error.message();
        } catch (const std::exception &error) {
            *text = exceptionText(error);
        }
        *finished = true;
    }(std::move(work), &done, &failure);
    // The flag is looked at before the clock moves, so no virtual time passes once the work has
    // ended. With the default step, a wait of one virtual second takes ten turns.
    EXPECT_TRUE(waitUntil([&] {
        if (!done)
            clock.advanceBy(step);
        return done;
    }, 60000));
    return failure;
}

QuantLiveJournal LiveRunFixture::journal()
{
    // own() writes under the run's wallet and coin, so its entries show here only while those are
    // W100001 and 100.
    return runTask(positions->journalStore().load(QStringLiteral("W100001"), 100));
}

void LiveRunFixture::alterData(const QString &operation, std::function<void(JsonObject &)> change)
{
    // The change is captured by value because the script runs after this call has returned. The
    // call is forwarded first, so the back end still does its work and only the answer differs.
    script(operation, [change](const BrokerCall &, const Forward &forward) {
        JsonObject envelope = Json::parse(forward().body).asObject();
        JsonObject data = envelope.value(u"data").asObject();
        change(data);
        // The data object was taken out as a copy, so it has to be put back for the change to
        // reach the answer.
        envelope.insert(QStringLiteral("data"), data);
        return BackendResponse::json(envelope);
    });
}

void LiveRunFixture::scriptWallet(const QString &amount, const QString &floating, const QString &available)
{
    alterData(QStringLiteral("fund/get-spot-wallet"), [=](JsonObject &wallet) {
        wallet.insert(QStringLiteral("amount"), amount);
        wallet.insert(QStringLiteral("floatingPnl"), floating);
        wallet.insert(QStringLiteral("availableBalance"), available);
    });
}

QStringList LiveRunFixture::logTitles() const
{
    QList<QuantReplayLog> entries(logs->logs().begin(), logs->logs().end());
    // Titles are compared in the order of writing, so the entries are sorted by sequence whatever
    // order the log keeps them in.
    std::sort(entries.begin(), entries.end(), [](const QuantReplayLog &a, const QuantReplayLog &b) {
        return a.sequence < b.sequence;
    });
    QStringList titles;
    for (const QuantReplayLog &entry : entries)
        titles.append(entry.title);
    return titles;
}

QList<OrderItemDTO> LiveRunFixture::heldEurusd()
{
    runTask(account->refreshOrders());
    QList<OrderItemDTO> found;
    for (const OrderItemDTO &position : positions->positions()) {
        if (position.ticker == u"EURUSD")
            found.append(position);
    }
    return found;
}

QString LiveRunFixture::openByHand(qint64 side, const QString &quantity)
{
    DemoOrderRequest request;
    request.ticker = QStringLiteral("EURUSD");
    request.orderSide = side;
    request.qty = Decimal::parse(quantity);
    request.coinType = 100;
    request.marginRate = 100;
    request.marketType = 0;
    return backend.openPositionByHand(request);
}

void LiveRunFixture::own(const OrderItemDTO &position, const QString &node)
{
    const QuantLiveRecovery::Run scope = recoveryRun();
    runTask(positions->journalStore().update(scope.wallet, scope.coin, [&](QuantLiveJournal &j) {
        // The journal keys owned positions by order id, so the position must have one; a second
        // call for the same id replaces the entry.
        j.owned.insert(*position.orderId,
                       readOwned(position.orderId->text(),
                                 JsonObject{{QStringLiteral("project"), scope.project},
                                  {QStringLiteral("market"), scope.market.wire()},
                                  {QStringLiteral("ticker"), scope.ticker},
                                  {QStringLiteral("model"), scope.model},
                                  {QStringLiteral("node"), node},
                                  {QStringLiteral("item"), position.toJson()}},
                                 scope.coin));
    }));
}

} // namespace tavrin::test
