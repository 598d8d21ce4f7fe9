#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_form_page.h"

#include <memory>

namespace tavrin {

class AccountInput;
class DeleteAccountLogic;
class DependencyContainer;
class LoginTypeSwitchWidget;
class OpenAccountBtn;
class RouteCloseHook;

// The deletion notice and the account to verify: the four notice lines,
// the e-mail / mobile toggle, the account field of the chosen channel and
// "Confirm", which sends the code once the field is valid. It keeps the
// deletion controller registered while it is open and drops it, with
// every choice, when it closes for whatever reason.
class DeleteAccountPage : public DeleteAccountFormPage {
    Q_OBJECT

public:
    static constexpr int maxFormWidth = 560;

    explicit DeleteAccountPage(DependencyContainer &container, QWidget *parent = nullptr);
    ~DeleteAccountPage() override;

    const std::shared_ptr<DeleteAccountLogic> &logic() const { return logic_; }
    LoginTypeSwitchWidget *toggle() const { return toggle_; }
    AccountInput *accountInput() const { return account_; }
    OpenAccountBtn *confirmButton() const { return confirm_; }

protected:
    QWidget *buildCompactBody() override;
    QWidget *buildDesktopContent() override;
    QWidget *buildSidePanel() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildToggle(std::optional<int> segmentWidth);
    QWidget *buildAccountForm();
    void showChannel();
    int compactSegmentWidth() const;

    DependencyContainer &container_;
    std::shared_ptr<DeleteAccountLogic> logic_;
    std::shared_ptr<RouteCloseHook> closing_;
    LoginTypeSwitchWidget *toggle_ = nullptr;
    AccountInput *account_ = nullptr;
    OpenAccountBtn *confirm_ = nullptr;
    int segmentWidth_ = 0;
};

} // namespace tavrin
