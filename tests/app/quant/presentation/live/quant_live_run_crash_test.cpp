#include "app/quant/presentation/live/quant_live_recovery.h"

#include "app/services/user/user_info_service.h"
#include "app/utils/clock/real_clock.h"
#include "live_fixtures.h"
#include "live_run_fixture.h"
#include "support/test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const QString kCreateOrder = QStringLiteral("order/create-order");
const QString kCloseOrder = QStringLiteral("order/close-order");

// The real order, snapshot and journal layers in a child process, trading
// against this process's back end in real time; the child is killed at the
// moments an order is most exposed, and a new child takes over.
class QuantLiveRunCrashTest : public test::LiveRunFixture {
protected:
    // The child runs on the wall clock and stamps its intents with it; the
    // back end stamps orders with the clock service, so this side follows
    // the wall clock too, or the child's openings would seem to predate
    // their intents.
    RealClock wallClock;
    Clock::Override onWallClock{wallClock};

    void SetUp() override
    {
        test::LiveRunFixture::SetUp();
        test::runTask(account->refreshOrders());
    }
    QStringList arguments(const QString &command) const
    {
        return {backend.origin().toString(), endpoints.api, backend.settings().basicAuthToken(),
                users->getOne<QString>(UserStoreKey::token).value_or(QString()), QStringLiteral("broker-user"),
                support.path(), command};
    }
    void launch(const QString &command)
    {
        child = std::make_unique<QProcess>();
        child->start(test::buildPath(QStringLiteral("tests/live-run-child")), arguments(command));
        ASSERT_TRUE(child->waitForStarted());
    }
    void kill()
    {
        child->kill();
        ASSERT_TRUE(test::waitUntil([&] { return child->state() == QProcess::NotRunning; }));
    }
    // A whole step of a child: its run log and outcome.
    QString runChild(const QString &command)
    {
        launch(command);
        const bool ended = test::waitUntil([&] { return child->state() == QProcess::NotRunning; }, 60000);
        const QString output = QString::fromUtf8(child->readAllStandardOutput());
        QStringList seen;
        for (const test::BrokerCall &call : calls)
            seen.append(call.operation);
        EXPECT_TRUE(ended) << output.toStdString() << child->readAllStandardError().toStdString()
                           << seen.join(u' ').toStdString();
        if (!ended)
            kill();
        return output;
    }
    static QString line(const QString &output, const QString &prefix)
    {
        for (const QString &text : output.split(u'\n')) {
            if (text.startsWith(prefix))
                return text.mid(prefix.size());
        }
        return {};
    }
    // Kills the child when the operation reaches the back end, before the
    // back end carries it out.
    void killOn(const QString &operation)
    {
        auto armed = std::make_shared<bool>(true);
        script(operation, [this, armed](const test::BrokerCall &, const Forward &forward) {
            if (!std::exchange(*armed, false))
                return forward();
            child->kill();
            return success(true);
        });
    }
    QuantLiveRecovery::Resolution resolve()
    {
        const QuantLiveRecovery recovery(positions->journalStore(), recoveryRun());
        test::runTask(account->refreshOrders());
        return test::runTask(recovery.resolvePending(*positions, [](QString) {}));
    }
    qsizetype heldCount() { return heldEurusd().size(); }

    std::unique_ptr<QProcess> child;
};

TEST_F(QuantLiveRunCrashTest, EachRestartTakesOverExactlyTheJournalsPositionsAndSendsNothingTwice)
{
    ASSERT_EQ(heldCount(), 1);
    for (int i = 0; i < 2; ++i) {
        const QString first = runChild(QStringLiteral("snapshot"));
        ASSERT_EQ(line(first, QStringLiteral("result: ")), QStringLiteral("ok")) << first.toStdString();
    }

    // Killed between the durable announcement and the order: nothing was
    // carried out; the next start refuses until the pending entry is settled.
    killOn(kCreateOrder);
    launch(QStringLiteral("entry"));
    ASSERT_TRUE(test::waitUntil([&] { return child->state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(journal().pending) << child->readAllStandardOutput().toStdString()
                                   << child->readAllStandardError().toStdString();
    EXPECT_EQ(journal().pending->value(u"state"), JsonValue(QStringLiteral("prepared")));
    EXPECT_EQ(heldCount(), 1);
    QString output = runChild(QStringLiteral("entry"));
    EXPECT_TRUE(line(output, QStringLiteral("result: ")).startsWith(QStringLiteral("Bad state: 上一笔开仓结果尚未确认")))
        << output.toStdString();
    EXPECT_EQ(callsOf(kCreateOrder).size(), 1);
    EXPECT_EQ(resolve(), QuantLiveRecovery::Resolution::cleared);

    // Executed, its reply held when the child dies; a position opened by
    // hand meanwhile is never taken over.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    launch(QStringLiteral("entry"));
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }, 60000));
    kill();
    EXPECT_EQ(callsOf(kCreateOrder).size(), 2);
    ASSERT_TRUE(journal().pending);
    EXPECT_EQ(journal().pending->value(u"state"), JsonValue(QStringLiteral("prepared")));
    const QString byHand = openByHand(1, QStringLiteral("5"));
    EXPECT_EQ(heldCount(), 3);
    output = runChild(QStringLiteral("snapshot"));
    EXPECT_TRUE(line(output, QStringLiteral("result: ")).startsWith(QStringLiteral("Bad state: 上一笔开仓结果尚未确认")));
    EXPECT_EQ(resolve(), QuantLiveRecovery::Resolution::opened);
    output = runChild(QStringLiteral("snapshot"));
    EXPECT_EQ(line(output, QStringLiteral("result: ")), QStringLiteral("ok")) << output.toStdString();
    const QString opened = line(output, QStringLiteral("owned: "));
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_NE(opened, byHand);
    EXPECT_FALSE(opened.contains(u','));
    EXPECT_EQ(callsOf(kCreateOrder).size(), 2);

    // Killed before the close is carried out: refused until settled.
    killOn(kCloseOrder);
    launch(QStringLiteral("exit"));
    ASSERT_TRUE(test::waitUntil([&] { return child->state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(journal().pending);
    EXPECT_EQ(journal().pending->value(u"kind"), JsonValue(QStringLiteral("exit")));
    output = runChild(QStringLiteral("exit"));
    EXPECT_EQ(line(output, QStringLiteral("result: ")),
              QStringLiteral("Bad state: 上一笔平仓结果尚未确认：") + opened + QStringLiteral("，禁止重复提交"));
    EXPECT_EQ(callsOf(kCloseOrder).size(), 1);
    EXPECT_EQ(resolve(), QuantLiveRecovery::Resolution::cleared);
    EXPECT_EQ(heldCount(), 3);

    // Killed after the close was carried out: the next start settles it
    // from the account by itself.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    launch(QStringLiteral("exit"));
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }, 60000));
    kill();
    EXPECT_EQ(heldCount(), 2);
    output = runChild(QStringLiteral("snapshot"));
    EXPECT_EQ(line(output, QStringLiteral("result: ")), QStringLiteral("ok")) << output.toStdString();
    EXPECT_EQ(line(output, QStringLiteral("owned: ")), QString());
    EXPECT_FALSE(journal().pending);
    EXPECT_TRUE(journal().owned.isEmpty());
    EXPECT_EQ(callsOf(kCloseOrder).size(), 2);
    EXPECT_EQ(callsOf(kCreateOrder).size(), 2);
    // The seeded and the hand-opened positions were never touched.
    EXPECT_EQ(heldCount(), 2);
}

} // namespace
} // namespace tavrin
