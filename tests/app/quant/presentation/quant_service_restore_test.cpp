#include "app/modules/account/login/views/login_flow_fixture.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/services/account/account_local_scope.h"

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

// The terminal as its start-up composes it: the account's quant service
// follows the sign-in page, the sign-out and a session restored at start,
// before any quant screen opens.
class QuantServiceRestoreTest : public test::LoginFlowFixture {
protected:
    std::shared_ptr<QuantScreenService> current() const { return QuantScreenBootstrap::currentService(); }
};

TEST_F(QuantServiceRestoreTest, TheServiceFollowsSignInSignOutAndARestoredSession)
{
    startOnSignIn();
    EXPECT_EQ(current(), nullptr);
    typeDemoAccount();
    pressSignIn();
    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/home"); }));

    // The sign-in installed the account's service below the support folder.
    const std::shared_ptr<QuantScreenService> first = current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->datasets().rootPath(), QuantApplicationHost::hostPath(dir.path(), AccountLocalScope::current()) + QStringLiteral("/datasets"));
    runTask(first->datasets().initialize());
    EXPECT_TRUE(first->datasets().loaded());

    // The sign-out closes it; the signed-out scope's service, below its own
    // folder, takes its place.
    global().setSignedIn(false);
    clock.advanceBy(GlobalService::retireDelay);
    ASSERT_TRUE(waitUntil([&] { return first->isShutDown() && first->datasets().closing() && current() != nullptr; }));
    EXPECT_NE(current(), first);
    EXPECT_NE(current()->datasets().rootPath(), first->datasets().rootPath());

    // Signed in again, then a start that restores the session installs the
    // account's service among its first loads, over the same folder.
    typeDemoAccount();
    pressSignIn();
    ASSERT_TRUE(waitUntil([&] { return route() == QStringLiteral("/home"); }));
    const QString root = current()->datasets().rootPath();
    restartTerminal();
    ASSERT_TRUE(waitUntil([&] { return current() != nullptr; }));
    EXPECT_EQ(current()->datasets().rootPath(), root);
    EXPECT_TRUE(global().signedIn()());
}

} // namespace
} // namespace tavrin
