#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"

#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/cancel_account_success_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_send_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_success_page.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

namespace {

std::shared_ptr<AppNavigation> routes()
{
    return DependencyContainer::instance().tryFind<AppNavigation>();
}

// Back to the first page of the stack.
void backToFirst()
{
    const auto navigation = routes();
    while (navigation && navigation->back()) {
    }
}

} // namespace

std::shared_ptr<DeleteAccountLogic> DeleteAccountPages::logic(DependencyContainer &container)
{
    if (!container.isRegistered<DeleteAccountNavigation>())
        container.put<DeleteAccountNavigation>(std::make_shared<DeleteAccountPages>(), {.permanent = true});
    return DeleteAccountLogic::ensureRegistered(container);
}

void DeleteAccountPages::open(const QString &name, ProfilePages::Build build)
{
    ProfilePages::push(name, std::move(build));
}

void DeleteAccountPages::openSendPage()
{
    open(QStringLiteral("DeleteAccountSendPage"),
         [] { return std::make_unique<DeleteAccountSendPage>(DependencyContainer::instance()); });
}

void DeleteAccountPages::backPages(int pages)
{
    const auto navigation = routes();
    for (int page = 0; navigation && page < pages; ++page) {
        if (!navigation->back())
            return;
    }
}

void DeleteAccountPages::showDeleteSuccess()
{
    // The route table holds no page for the result, so every page above
    // the first goes and the result covers that one; it has no way back.
    backToFirst();
    open(QStringLiteral("DeleteAccountSuccessPage"), [] { return std::make_unique<DeleteAccountSuccessPage>(); });
}

void DeleteAccountPages::showCancelSuccess()
{
    open(QStringLiteral("CancelAccountSuccessPage"), [] { return std::make_unique<CancelAccountSuccessPage>(); });
}

} // namespace tavrin
