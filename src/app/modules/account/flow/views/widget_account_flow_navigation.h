#pragma once

#include "app/modules/account/flow/controllers/account_flow_navigation.h"

class QWidget;

namespace tavrin {

// The account flows' navigation over the widgets: the top-most modal
// dialog (the sign-in page's flow dialog, a code sheet) or else the
// route navigator's top page, the code sheet over the main window, the
// reset and question pages as routes of their own, the registered web
// page opener and the window's snack bar.
class WidgetAccountFlowNavigation final : public AccountFlowNavigation {
public:
    // The registered navigation; registers this one (for the process)
    // when none is.
    static std::shared_ptr<AccountFlowNavigation> shared();

    void back(bool accepted = false) override;
    QCoro::Task<bool> showOtpSheet(std::shared_ptr<OtpState> state) override;
    void pushResetPassword(std::shared_ptr<OtpState> state) override;
    void pushQuestionOtp(QuestionState account) override;
    QCoro::Task<void> openWebPage(QString address) override;
    void showSuccessSnack(QString textKey) override;

    // The main window the sheets and the snack bar belong to.
    static QWidget *mainWindow();
};

} // namespace tavrin
