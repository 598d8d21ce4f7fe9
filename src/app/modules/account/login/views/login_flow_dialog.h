#pragma once

#include "app/modules/account/login/views/login_overlay_dialog.h"

#include <QCoroTask>

#include <memory>

class QScrollArea;

namespace tavrin {

// The dialog that hosts a flow of the sign-in page (sign-up, the
// forgotten-password recovery): the flow's page in a card at most 560 wide
// and the window's height minus 64 high, scrolling when it is taller.
class LoginFlowDialog : public LoginOverlayDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 560;

    LoginFlowDialog(std::unique_ptr<QWidget> page, QWidget *anchor);

    QWidget *page() const { return page_; }
    QScrollArea *scrollArea() const { return scroll_; }

    // Opens the dialog over the anchor's window and completes when it closes.
    static QCoro::Task<void> showPage(std::unique_ptr<QWidget> page, QWidget *anchor);

private:
    QWidget *page_;
    QScrollArea *scroll_;
};

} // namespace tavrin
