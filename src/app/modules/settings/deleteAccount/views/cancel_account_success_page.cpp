/*
 * Passes the result page its texts and a confirm action that creates a DeleteAccountPages on the
 * spot and goes back pagesBack pages; the class itself keeps no state and no controller.
 */
#include "app/modules/settings/deleteAccount/views/cancel_account_success_page.h"

#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"

namespace tavrin {

CancelAccountSuccessPage::CancelAccountSuccessPage(QWidget *parent)
    : DeleteAccountResultPage({QStringLiteral("deleteAccount_cancelTitle"), QStringLiteral("账户注销流程已完成并退出登录"),
                               QStringLiteral("deleteAccount_cancelSuccess"), QStringLiteral("查看处理结果并返回"),
                               QStringLiteral("deleteAccount_cancelSuccessTip")},
                              [] { DeleteAccountPages().backPages(pagesBack); }, parent)
{
}

} // namespace tavrin
