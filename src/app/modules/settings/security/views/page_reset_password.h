#pragma once

#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <functional>

namespace tavrin {

class AccountSubmitButton;
class PasswordInput;

// The change of the login password: the current password (when asked
// for), the new one and its confirmation, each checked as it is typed,
// the way to the forgotten-password recovery and the submit button, which
// is busy while a change runs. Only the current and the new password leave
// the page.
class PageResetPassword : public SettingsFormsPage {
    Q_OBJECT

public:
    struct Settings {
        // Shown read-only.
        QString account;
        std::function<void(QString oldPassword, QString newPassword)> onSubmit;
        std::function<void()> onForgetPassword;
        bool showOldPassword = true;
        bool isLoading = false;
        std::function<void()> onBack;
    };

    explicit PageResetPassword(Settings settings, QWidget *parent = nullptr);
    ~PageResetPassword() override;

    void setShowOldPassword(bool show);
    void setLoading(bool loading);
    // Keeps a subscription for the page's life.
    void follow(Subscription subscription);

    // The parts of the form shown.
    PasswordInput *oldPasswordInput() const;
    PasswordInput *newPasswordInput() const;
    PasswordInput *confirmInput() const;
    AccountSubmitButton *submitButton() const;
    QWidget *forgetPasswordRow() const;

    // Sends the passwords when no change runs and every field keeps its rule.
    void submit();

protected:
    QWidget *buildCompact() override;
    QWidget *buildDesktop() override;

private:
    struct Form {
        PasswordInput *oldPassword = nullptr;
        PasswordInput *newPassword = nullptr;
        PasswordInput *confirm = nullptr;
        AccountSubmitButton *submit = nullptr;
        QWidget *forget = nullptr;
    };

    const Form &shown() const { return isDesktopForm() ? desktop_ : compact_; }
    // The three fields in a column, written into `form`.
    QWidget *buildFields(Form &form);
    AccountSubmitButton *buildSubmit(Form &form);
    void applyState();

    Settings settings_;
    QString oldPassword_;
    QString newPassword_;
    // Compared on the page only, never sent.
    QString confirmation_;
    bool oldVisible_ = false;
    bool newVisible_ = false;
    Form compact_;
    Form desktop_;
    std::vector<Subscription> follows_;
};

} // namespace tavrin
