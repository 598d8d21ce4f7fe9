/*
 * Starts a separate trading process against this process's back end, kills it at chosen moments
 * and settles what it left in the journal. A test usually arms `killOn`, runs a step with
 * `runChild`, then calls `resolve` or runs another child on the same support folder. The waits go
 * through `waitUntil`, since this process must keep answering the child's requests.
 */
#include "live_run_child_fixture.h"

#include "app/services/user/user_info_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin::test {

void LiveRunChildFixture::SetUp()
{
    LiveRunFixture::SetUp();
    runTask(account->refreshOrders());
}

void LiveRunChildFixture::launch(const QString &command, const QStringList &more)
{
    // Replacing the pointer destroys the previous QProcess, which kills that child if it is still
    // running.
    child = std::make_unique<QProcess>();
    // The child gets these by position, so their order matters; a step's own arguments follow the
    // command.
    const QStringList arguments{backend.origin().toString(),
                                endpoints.api,
                                backend.settings().basicAuthToken(),
                                users->getOne<QString>(UserStoreKey::token).value_or(QString()),
                                QStringLiteral("broker-user"),
                                support.path(),
                                command};
    child->start(buildPath(QStringLiteral("tests/live-run-child")), arguments + more);
    ASSERT_TRUE(child->waitForStarted());
}

void LiveRunChildFixture::kill()
{
    child->kill();
    // Waits for the exit, so that a following launch doesn't overlap with this child.
    ASSERT_TRUE(waitUntil([&] { return child->state() == QProcess::NotRunning; }));
}

bool LiveRunChildFixture::ended()
{
    return waitUntil([&] { return child->state() == QProcess::NotRunning; }, 60000);
}

QString LiveRunChildFixture::runChild(const QString &command, const QStringList &more)
{
    launch(command, more);
    const bool finished = ended();
    const QString output = QString::fromUtf8(child->readAllStandardOutput());
    // The operations that reached the back end show in the failure message how far the child got.
    QStringList seen;
    for (const BrokerCall &call : calls)
        seen.append(call.operation);
    EXPECT_TRUE(finished) << output.toStdString() << child->readAllStandardError().toStdString()
                          << seen.join(u' ').toStdString();
    // A child that overran the wait is killed here, so it can't keep trading during later steps.
    if (!finished)
        kill();
    return output;
}

QString LiveRunChildFixture::line(const QString &output, const QString &prefix)
{
    // The first match wins: for the prefix "id=", the lines "id=17" and "id=18" give "17". No
    // match gives an empty text.
    for (const QString &text : output.split(u'\n')) {
        if (text.startsWith(prefix))
            return text.mid(prefix.size());
    }
    return {};
}

void LiveRunChildFixture::killOn(const QString &operation)
{
    // Shared, so that copies of the handler see the same flag and the kill happens once.
    auto armed = std::make_shared<bool>(true);
    script(operation, [this, armed](const BrokerCall &, const Forward &forward) {
        if (!std::exchange(*armed, false))
            return forward();
        // The call is not forwarded, so the back end never carries it out. The child is looked up
        // when the call arrives, so a test can arm this before launching it.
        child->kill();
        return success(true);
    });
}

QuantLiveRecovery::Resolution LiveRunChildFixture::resolve(const QuantLiveRecovery::Run &scope)
{
    const QuantLiveRecovery recovery(positions->journalStore(), scope);
    // The account is refreshed first, so the pending intent is settled against current orders,
    // including what a killed child left behind.
    runTask(account->refreshOrders());
    return runTask(recovery.resolvePending(*positions, [](QString) {}));
}

} // namespace tavrin::test
