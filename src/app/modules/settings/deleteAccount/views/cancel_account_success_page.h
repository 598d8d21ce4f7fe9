#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_result_page.h"

namespace tavrin {

// The end of the reason path, standing on the sign-in page after the
// closing has signed out; "Confirm" goes back four pages, which stops at
// the sign-in page.
class CancelAccountSuccessPage : public DeleteAccountResultPage {
    Q_OBJECT

public:
    static constexpr int pagesBack = 4;

    explicit CancelAccountSuccessPage(QWidget *parent = nullptr);
};

} // namespace tavrin
