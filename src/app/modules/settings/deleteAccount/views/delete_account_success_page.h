#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_result_page.h"

namespace tavrin {

// The end of the verification path: the deletion has been accepted while
// the account is still signed in; "Confirm" signs out, which shows the
// sign-in page in place of every page.
class DeleteAccountSuccessPage : public DeleteAccountResultPage {
    Q_OBJECT

public:
    explicit DeleteAccountSuccessPage(QWidget *parent = nullptr);
};

} // namespace tavrin
