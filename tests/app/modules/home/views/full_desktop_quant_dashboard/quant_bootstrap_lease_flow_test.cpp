#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"
#include "app/services/account/account_local_scope.h"
#include "support/test_support.h"

#include <QLabel>
#include <QProcess>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A second window of the terminal (a child process) holds the account's
// quant storage when the sign-in installs the service: "Quant Trading"
// says why and how to retry, and once the other window lets go,
// "重新连接" installs the service.
class QuantBootstrapLeaseFlow : public test::QuantFlowFixture {
protected:
    void beforeInstall() override
    {
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(test::buildPath(u"tests/quant-lease-child"_s),
                     {QuantApplicationHost::hostPath(dir.path(), AccountLocalScope::current())});
        ASSERT_TRUE(holder.waitForStarted(30000));
        ASSERT_TRUE(holder.waitForReadyRead(30000));
        ASSERT_EQ(holder.readLine().trimmed(), "held");
    }
    void TearDown() override
    {
        if (holder.state() != QProcess::NotRunning) {
            holder.closeWriteChannel();
            holder.waitForFinished(30000);
        }
        QuantFlowFixture::TearDown();
    }

    QProcess holder;
};

TEST_F(QuantBootstrapLeaseFlow, AHeldStorageIsExplainedAndReconnectingAfterItsReleaseInstallsTheService)
{
    ASSERT_EQ(host->service(), nullptr);
    ASSERT_TRUE(host->failureText().has_value());
    ASSERT_NO_FATAL_FAILURE(showQuantDashboard());
    ASSERT_TRUE(click(u"quant-section-数据管理"_s));
    auto *panel = waitFor<QuantBootstrapPanel>(u"quant-bootstrap-panel"_s);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->failure()->text().contains(u"QUANT_STORAGE_IN_USE"_s)) << panel->failure()->text().toStdString();
    EXPECT_TRUE(panel->hint()->isVisible());

    // Still held: a reconnection is refused the same way.
    ASSERT_TRUE(click(u"quant-bootstrap-retry"_s));
    ASSERT_TRUE(frameUntil([&] { return !host->installationPending(); }));
    EXPECT_EQ(host->service(), nullptr);
    EXPECT_TRUE(panel->hint()->isVisible());

    // The other window lets go.
    holder.write("\n");
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_EQ(holder.readAllStandardOutput().trimmed(), "released");
    ASSERT_TRUE(click(u"quant-bootstrap-retry"_s));
    ASSERT_TRUE(frameUntil([&] { return host->service() != nullptr && host->service()->datasets().loaded(); }))
        << host->failureText().value_or(QString()).toStdString();
    EXPECT_FALSE(host->failureText().has_value());
    EXPECT_TRUE(frameUntil([&] { return named<QuantBootstrapPanel>(u"quant-bootstrap-panel"_s) == nullptr; }));
}

} // namespace
} // namespace tavrin
