#pragma once

#include "app/modules/settings/editors/views/profile_pages.h"

#include "app/modules/account/login/views/login_overlay_dialog.h"

namespace tavrin {

class OpenAccountBtn;
class WalletService;

// Where the personal page's deletion row leads. Without an opened trading
// account: the deletion notice page. With one, compact: a notice with
// "Confirm" that closes it, after which (however it closed) the reason
// page opens; desktop: a confirmation whose "Confirm" opens the reason
// page and whose "Cancel" or dismissal opens nothing.
class DeleteAccountEntry {
public:
    // Opens the deletion from a page of that form; `open` pushes a page.
    static void start(QWidget *anchor, bool desktop, const ProfilePages::Open &open);
    // Whether the wallet counts the trading account as opened.
    static bool isOpened(const WalletService *wallet);

    DeleteAccountEntry() = delete;
};

// The compact notice for an opened account: the text and "Confirm", which
// closes it; a tap beside it closes it too.
class DeleteAccountOpenedNotice : public LoginOverlayDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 420;

    explicit DeleteAccountOpenedNotice(QWidget *anchor);

    OpenAccountBtn *confirmButton() const { return confirm_; }

private:
    OpenAccountBtn *confirm_ = nullptr;
};

} // namespace tavrin
