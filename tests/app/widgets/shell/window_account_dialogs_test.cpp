/*
 * Builds a real application window on the service fixture and looks from outside at what it adds
 * to the shared dependency container and to its own object tree. The window lives in an inner
 * block, so the same container can be asked again once it is gone.
 */
#include "app/widgets/shell/tavrin_desk_app.h"

#include "app/data/providers/api_provider.h"
#include "app/services/global/global_service_fixture.h"
#include "app/services/notice/app_notice_presentation_service.h"
#include "app/services/wallet/account_alert_presenter.h"
#include "app/services/wallet/account_gate_opener.h"
#include "app/widgets/alerts/open_account_alert_widget.h"
#include "app/widgets/notice_popup/notice_popup_host.h"

namespace tavrin {
namespace {

using WindowAccountDialogsTest = test::GlobalServiceFixture;

// While the window lives, the account-opening dialogs and their pages are
// its own, and it presents the signed-in account's notice pop-ups.
TEST_F(WindowAccountDialogsTest, TheWindowHoldsTheAccountDialogsAndPresentsTheAccountsNotices)
{
    DependencyContainer &container = DependencyContainer::instance();
    container.put<ApiProvider>(std::make_shared<ApiProvider>());
    storeUser(QStringLiteral("u-1"));
    start({.accountServices = {accountServiceRow<AppNoticePresentationService>(
               QStringLiteral("AppNoticePresentationService"), 3,
               [](const QString &) { return std::make_shared<AppNoticePresentationService>(); })}});
    {
        // One route with an empty widget is enough of a page for the window to start on.
        const RouteDefinition start{QStringLiteral("/start"),
                                    [](const QVariant &) { return std::make_unique<QWidget>(); }, {}};
        TavrinDeskApp window(*service, {start});
        const auto alerts = container.tryFind<AccountAlertPresenter>();
        ASSERT_NE(alerts, nullptr);
        EXPECT_NE(container.tryFind<AccountGateOpener>(), nullptr);
        alerts->showAccountAlert(AlertState{QStringLiteral("*tip"), std::nullopt, {}, std::nullopt, std::nullopt});
        // The alert was asked for through the container's presenter, yet the search covers only
        // this window's children, so finding the dialog shows that the window is its parent.
        const auto *dialog = window.findChild<OpenAccountAlertWidget *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isModal());
        const auto *notices = window.findChild<NoticePopupHost *>();
        ASSERT_NE(notices, nullptr);
        EXPECT_NE(notices->presenter(), nullptr);
    }
    // The block's end has destroyed the window, and with it both entries must have left the
    // container.
    EXPECT_EQ(container.tryFind<AccountAlertPresenter>(), nullptr);
    EXPECT_EQ(container.tryFind<AccountGateOpener>(), nullptr);
}

} // namespace
} // namespace tavrin
