#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_form_page.h"

#include <QDialog>
#include <QPointer>

#include <memory>


class QPushButton;

namespace tavrin {

class AccountSubmitButton;
class DeleteAccountLogic;
class DependencyContainer;
class OtpCodeCells;
class OtpLogic;
class RouteCloseHook;

// The one-time code of the deletion: the sentence naming the masked
// account, the code cells, the resend line with its countdown and the
// submit button, over a code controller of its own on the deletion's
// code state. Opening it sends the first code unless the countdown still
// runs; a code the server accepts opens the confirmation dialog instead
// of leaving the page.
class DeleteAccountSendPage : public DeleteAccountFormPage {
    Q_OBJECT

public:
    explicit DeleteAccountSendPage(DependencyContainer &container, QWidget *parent = nullptr);
    ~DeleteAccountSendPage() override;

    OtpLogic &otpLogic() const { return *otpLogic_; }
    OtpCodeCells *cells() const { return cells_; }
    QPushButton *resendButton() const { return resend_; }
    AccountSubmitButton *submitButton() const { return submit_; }
    // The confirmation dialog while it is open.
    QDialog *confirmDialog() const { return dialog_; }

protected:
    QWidget *buildCompactBody() override;
    QWidget *buildDesktopContent() override;
    QWidget *buildSidePanel() override;
    void hideEvent(QHideEvent *event) override;

private:
    // The parts of the code view for the form; `large` cells on the desktop.
    void buildCodeParts(bool large);
    QWidget *sentence();
    void onValidSuccess();
    void refreshResend();
    void refreshSubmit();
    void startSubmit();
    bool validateCode();

    std::shared_ptr<DeleteAccountLogic> logic_;
    std::shared_ptr<OtpLogic> otpLogic_;
    std::shared_ptr<RouteCloseHook> closing_;
    OtpCodeCells *cells_ = nullptr;
    QPushButton *resend_ = nullptr;
    AccountSubmitButton *submit_ = nullptr;
    bool validated_ = false;
    QPointer<QDialog> dialog_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
