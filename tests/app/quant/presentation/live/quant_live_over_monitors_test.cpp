/*
 * Drives an entry and then an exit through a live run and checks that one order leaves one opening
 * and one closing record, in memory, in the day's list and on disk. The fixture builds the
 * accounts first, the positions over them and the store, then the logs over both, and gives
 * positions, product and logs to the run. The test hands its order coroutines to drive, which
 * moves the virtual clock until they finish and turns a StateError into text.
 */
#include "app/quant/presentation/live/quant_live_orders.h"
#include "app/quant/presentation/live/quant_live_run.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_followers.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"

#include "helpers/live_backend_harness/live_backend_monitors.h"
#include "helpers/live_backend_harness/live_run_scene.h"
#include "monitor_backend_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// A live run trading EURUSD for project P1 over the real account and
// positions monitors (not the tests' stand-ins), against the local back end
// on virtual time: what the run opens and closes is filed in the monitors'
// model order records and shows once in the day's orders.
class QuantLiveOverMonitorsTest : public test::MonitorBackendFixture {
protected:
    void SetUp() override
    {
        MonitorBackendFixture::SetUp();
        // The api goes in as a function that reads the fixture's member when called, not as a
        // value taken here.
        accounts = std::make_unique<QuantMonitorAccounts>(
            QuantMonitorAccounts::Options{.api = [this] { return api; }, .bus = &bus});
        positions = std::make_unique<QuantMonitorPositions>(
            *accounts, store, QuantMonitorPositions::Options{.bus = &bus, .zone = QTimeZone::utc()});
        logs = std::make_unique<QuantMonitorLogs>(QuantMonitorLogs::Options{.account = quantMonitorLogsAccount(*accounts),
                                                                            .positions = quantMonitorLogsPositions(*positions),
                                                                            .product = {},
                                                                            .bus = &bus});
        test::runTask(accounts->loadAccounts());
        test::runTask(accounts->select(CoinType::usdt));
        ASSERT_TRUE(accounts->ready());
        test::runTask(positions->bindExecutionModel(QStringLiteral("P1")));
        // The scope has to be set here, as the test's last check dereferences it to load the
        // records from disk.
        ASSERT_TRUE(positions->scope());
        run = test::LiveRunScene::run(*positions, product, *logs,
                                      test::LiveRunScene::model(test::LiveRunScene::linearMargin()));
    }
    void TearDown() override
    {
        // Teardown runs against the order of construction: the run was given positions and logs,
        // the logs were built over positions and accounts, and the positions over accounts.
        run.reset();
        logs->dispose();
        positions->dispose();
        accounts->dispose();
        MonitorBackendFixture::TearDown();
    }
    // The work's StateError message, or empty; virtual time moves on while
    // it waits.
    QString drive(QCoro::Task<void> work)
    {
        QString failure;
        // The lambda captures nothing and takes the task and the text as parameters, because
        // parameters live in the coroutine's frame while captures would die with the temporary
        // lambda at the first suspension.
        const auto done = launch([](QCoro::Task<void> inner, QString *text) -> QCoro::Task<void> {
            try {
                co_await std::move(inner);
            } catch (const StateError &error) {
                *text = error.message();
            }
        }(std::move(work), &failure));
        EXPECT_TRUE(test::waitUntil([&] {
            // Nothing else here moves the clock, so a delay on it would not end by itself; a 1 s
            // delay passes after ten of these steps.
            if (!*done)
                clock.advanceBy(100ms);
            return *done;
        }, 60000));
        return failure;
    }
    // Compares ids as text and skips orders without one. It returns all matches, so an order
    // listed twice shows up as a size of 2.
    QList<QuantMonitorOrder> todayOf(const QString &orderId) const
    {
        QList<QuantMonitorOrder> found;
        for (const QuantMonitorOrder &order : positions->todayOrders()) {
            if (order.item.orderId && order.item.orderId->text() == orderId)
                found.append(order);
        }
        return found;
    }

    // Declared before the store, which takes its path while being constructed; members die in
    // reverse, so the directory outlives the store.
    QTemporaryDir support;
    QuantModelOrderStore store{support.path()};
    std::unique_ptr<QuantMonitorAccounts> accounts;
    std::unique_ptr<QuantMonitorPositions> positions;
    test::LiveProduct product;
    std::unique_ptr<QuantMonitorLogs> logs;
    std::shared_ptr<QuantLiveRun> run;
};

TEST_F(QuantLiveOverMonitorsTest, WhatTheRunOpensAndClosesIsFiledOnceInTheMonitorsRecords)
{
    ASSERT_EQ(drive(QuantLiveOrders::refreshSnapshot(run)), QString());
    // Taken before the entry, so that the id owned afterwards is shown to be a new one.
    const QList<OrderId> before = run->heldOrderIds();
    ASSERT_EQ(drive(QuantLiveOrders::execute(run, test::LiveRunScene::entry(), run->runGeneration)), QString());
    ASSERT_EQ(run->ownedOrders.size(), 1);
    const QString id = run->ownedOrders.cbegin()->text();
    EXPECT_FALSE(before.contains(id));
    ASSERT_EQ(positions->executions().size(), 1);
    // A copy, since its quantity is still needed after the exit has added to the executions.
    const QuantMonitorOrder opened = positions->executions().first();
    EXPECT_EQ(opened.state, QuantMonitorOrderState::holding);
    EXPECT_EQ(opened.item.orderId->text(), id);
    ASSERT_TRUE(opened.executionKey);
    EXPECT_TRUE(opened.executionKey->startsWith(QStringLiteral("live-")));
    EXPECT_EQ(todayOf(id).size(), 1); // the holding itself

    ASSERT_EQ(drive(QuantLiveOrders::execute(run, test::LiveRunScene::exit(), run->runGeneration)), QString());
    EXPECT_TRUE(run->ownedOrders.isEmpty());
    ASSERT_EQ(positions->executions().size(), 2);
    const QuantMonitorOrder closed = positions->executions().last();
    EXPECT_EQ(closed.state, QuantMonitorOrderState::closed);
    EXPECT_EQ(closed.item.closeQty, opened.item.qty);
    // Once the day's history shows the close, the record carries the
    // server's data for it and the day lists the close once.
    test::runTask(positions->refreshHistory());
    const QList<QuantMonitorOrder> today = todayOf(id);
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today.first().state, QuantMonitorOrderState::closed);
    // Records filed by the run carry a key starting with "live-", so an empty key tells the
    // history's entry from the record.
    EXPECT_FALSE(today.first().executionKey) << "the history's entry stands for the record";
    EXPECT_TRUE(positions->executions().last().item.closePrice);
    // Both records are on disk for the scope.
    EXPECT_EQ(test::runTask(store.load(*positions->scope())).size(), 2);
}

} // namespace
} // namespace tavrin
