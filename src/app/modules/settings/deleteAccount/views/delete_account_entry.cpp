#include "app/modules/settings/deleteAccount/views/delete_account_entry.h"

#include "app/modules/settings/deleteAccount/views/delete_account_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/deleteAccount/views/delete_account_reason_page.h"
#include "app/modules/settings/widgets/settings_desktop_confirm_dialog.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/icons/icon_catalogue.h"

#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

void openReasonPage(const ProfilePages::Open &open)
{
    open(QStringLiteral("DeleteAccountReasonPage"),
         [] { return std::make_unique<DeleteAccountReasonPage>(DependencyContainer::instance()); });
}

} // namespace

DeleteAccountOpenedNotice::DeleteAccountOpenedNotice(QWidget *anchor) : LoginOverlayDialog(maxWidth, anchor)
{
    content()->addWidget(deletion::mutedText(keyText(QStringLiteral("deleteAccount_tip_opened")), 0.85));
    content()->addSpacing(20);
    confirm_ = deletion::wideButton(keyText(QStringLiteral("Confirm")), [this] { accept(); }, 0);
    confirm_->setParent(card());
    content()->addWidget(confirm_);
}

bool DeleteAccountEntry::isOpened(const WalletService *wallet)
{
    return wallet && wallet->accountOpening().isOpenAccount();
}

void DeleteAccountEntry::start(QWidget *anchor, bool desktop, const ProfilePages::Open &open)
{
    const auto wallet = DependencyContainer::instance().tryFind<WalletService>();
    if (!isOpened(wallet.get())) {
        open(QStringLiteral("DeleteAccountPage"),
             [] { return std::make_unique<DeleteAccountPage>(DependencyContainer::instance()); });
        return;
    }
    if (!desktop) {
        auto *notice = new DeleteAccountOpenedNotice(anchor);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(notice, &QDialog::finished, [open](int) { openReasonPage(open); });
        notice->open();
        return;
    }
    const auto dialog = std::make_shared<QPointer<SettingsDesktopConfirmDialog>>();
    const auto close = [dialog](bool yes) {
        if (!*dialog)
            return;
        if (yes)
            (*dialog)->accept();
        else
            (*dialog)->reject();
    };
    auto *confirm = new SettingsDesktopConfirmDialog(
        {lineIcon(Icon::wallet), keyText(QStringLiteral("deleteAccount_title")),
         keyText(QStringLiteral("deleteAccount_tip_opened")), keyText(QStringLiteral("Confirm")),
         [close] { close(true); }, keyText(QStringLiteral("Cancel")), [close] { close(false); }},
        anchor);
    *dialog = confirm;
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(confirm, &QDialog::accepted, [open] { openReasonPage(open); });
    confirm->open();
}

} // namespace tavrin
