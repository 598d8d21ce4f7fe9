/*
 * Fills the shared result page with the success texts, without a tip, and hands it `signOut` as
 * its action.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_success_page.h"

#include "app/services/global/global_service.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

void signOut()
{
    // With no GlobalService registered the lookup yields nothing and the action has no effect.
    if (const auto global = DependencyContainer::instance().tryFind<GlobalService>())
        global->setSignedIn(false);
}

} // namespace

DeleteAccountSuccessPage::DeleteAccountSuccessPage(QWidget *parent)
    : DeleteAccountResultPage({QStringLiteral("deleteAccount_title"), QStringLiteral("账户注销申请已提交"),
                               QStringLiteral("deleteAccount_success"), QStringLiteral("账户将按已确认流程注销"), {}},
                              &signOut, parent)
{
}

} // namespace tavrin
