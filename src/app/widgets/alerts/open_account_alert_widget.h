#pragma once

#include "app/services/wallet/alert_state.h"
#include "app/widgets/alerts/alert_dialog_frame.h"

class QLabel;

namespace tavrin {

class OpenAccountBtn;

// The dialog of the account check: the tip in its style, the subtitle in
// the title style when there is one, and, when the state has a button
// label, a full-width button that first closes the dialog and then runs
// the state's action. Without a label the close icon is the only way out.
// The texts come translated (the tip may end in a reason from the server)
// and are shown as plain text.
class OpenAccountAlertWidget : public AlertDialogFrame {
    Q_OBJECT

public:
    static constexpr int width = 360;

    explicit OpenAccountAlertWidget(AlertState alertState, QWidget *parent = nullptr);

    QLabel *tipLabel() const { return tip_; }
    // None without a subtitle.
    QLabel *subtitleLabel() const { return subtitle_; }
    // None without a button label.
    OpenAccountBtn *button() const { return button_; }

protected:
    void applyTheme() override;

private:
    void confirm();

    AlertState state_;
    QLabel *tip_;
    QLabel *subtitle_ = nullptr;
    OpenAccountBtn *button_ = nullptr;
};

} // namespace tavrin
