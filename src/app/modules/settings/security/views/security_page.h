#pragma once

#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <memory>

namespace tavrin {

class DependencyContainer;
class PageResetPassword;
class SecurityLogic;

// The security page: which account is protected, and the one entry that
// opens the change of the login password as a page of its own.
class SecurityPage : public SettingsFormsPage {
    Q_OBJECT

public:
    // The controller is the registered one (registered now when none is).
    explicit SecurityPage(DependencyContainer &container, QWidget *parent = nullptr);
    ~SecurityPage() override;

    SecurityLogic &logic() const { return *logic_; }
    // The change-password entry of the form shown.
    QWidget *changePasswordRow() const { return isDesktopForm() ? desktopRow_ : compactRow_; }

    // The change-password page over this one, following the controller.
    void openChangePassword();
    // The change-password page as the route shows it.
    static std::unique_ptr<PageResetPassword> changePasswordPage(std::shared_ptr<SecurityLogic> logic);

protected:
    QWidget *buildCompact() override;
    QWidget *buildDesktop() override;

private:
    std::shared_ptr<SecurityLogic> logic_;
    QWidget *compactRow_ = nullptr;
    QWidget *desktopRow_ = nullptr;
};

} // namespace tavrin
