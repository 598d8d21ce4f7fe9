#pragma once

#include "app/modules/account/login/views/login_overlay_dialog.h"
#include "app/utils/reactive/subscription.h"

#include <memory>

class QDialog;

namespace tavrin {

class DeleteAccountLogic;
class ProgressRing;
class SettingsDialogButton;

// The last question before the account is deleted, shown once the server
// has accepted the code. A tap beside it, its close button and Escape do
// not close it: only its two buttons lead on. Compact: the warning icon,
// the title, the text, the deletion button in the error colour (a spinner
// while the request runs) and "Cancel". Desktop: the settings
// confirmation dialog. In both, the buttons rest while the request runs.
class DeleteAccountConfirmDialog : public LoginOverlayDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 440;

    DeleteAccountConfirmDialog(std::shared_ptr<DeleteAccountLogic> logic, QWidget *anchor);
    ~DeleteAccountConfirmDialog() override;

    // Opens the form of the dialog for the anchor's width; it deletes
    // itself once closed.
    static QDialog *open(std::shared_ptr<DeleteAccountLogic> logic, QWidget *anchor, bool desktop);

    SettingsDialogButton *confirmButton() const { return confirm_; }
    SettingsDialogButton *cancelButton() const { return cancel_; }
    ProgressRing *spinner() const { return spinner_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void applyTheme() override;

private:
    void showLoading(bool loading);

    std::shared_ptr<DeleteAccountLogic> logic_;
    SettingsDialogButton *confirm_;
    SettingsDialogButton *cancel_;
    ProgressRing *spinner_;
    Subscription loading_;
};

} // namespace tavrin
