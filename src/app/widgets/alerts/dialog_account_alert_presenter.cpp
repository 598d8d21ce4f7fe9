/*
 * Opens each alert as a window-modal dialog that returns at once and deletes itself on closing.
 */
#include "app/widgets/alerts/dialog_account_alert_presenter.h"

#include "app/widgets/alerts/open_account_alert_widget.h"

#include <QApplication>

namespace tavrin {

DialogAccountAlertPresenter::DialogAccountAlertPresenter(QWidget *window) : window_(window) {}

void DialogAccountAlertPresenter::showAccountAlert(AlertState state)
{
    // The guarded pointer turns null if the window is destroyed, so the active window then takes
    // over.
    QWidget *over = window_ ? window_.data() : QApplication::activeWindow();
    auto *dialog = new OpenAccountAlertWidget(std::move(state), over);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace tavrin
