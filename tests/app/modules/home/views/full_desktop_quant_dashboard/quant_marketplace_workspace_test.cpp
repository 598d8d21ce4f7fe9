#include "app/modules/home/views/full_desktop_quant_dashboard/quant_marketplace_workspace.h"

#include "app/config/app_config.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace tavrin {
namespace {

// Before the configuration is read there is no account session to reach
// the marketplace with: the section shows its empty catalogue instead of
// failing the dashboard that builds it.
TEST(QuantMarketplaceWorkspaceTest, WithoutAConfigurationTheSectionHasNoStoreAndStillBuilds)
{
    AppConfig::resetForTesting();
    test::DesktopStoreScope application;
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage = test::runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
    FullDesktopQuantDashboardState state(FullDesktopQuantDashboardState::Options{
        .storage = AccountLocalStorage(*storage, AccountLocalScope(QStringLiteral("https://q"), QStringLiteral("9"))),
        .bootstrap = nullptr,
        .workspaceStore = nullptr});
    state.initialize();
    {
        QuantMarketplaceWorkspace workspace(state, {});
        EXPECT_EQ(workspace.store(), nullptr);
        std::unique_ptr<QWidget> page(workspace.buildMarketplaceContent());
        EXPECT_NE(page, nullptr);
    }
    state.dispose();
}

} // namespace
} // namespace tavrin
