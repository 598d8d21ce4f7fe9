#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin {

class OpenAccountBtn;

// The inline account tip of the wallet card and the account-opening
// progress page: the tip (hidden when empty) over a full-width
// OpenAccountBtn that runs the action. The tip may end in a reason from
// the server and is shown as plain text.
class OpenAccountInfoWidget : public QWidget {
    Q_OBJECT

public:
    OpenAccountInfoWidget(QString tip, QString buttonLabel, std::function<void()> onPressed,
                          QWidget *parent = nullptr);

    QLabel *tipLabel() const { return tip_; }
    OpenAccountBtn *button() const { return button_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QLabel *tip_;
    OpenAccountBtn *button_;
};

} // namespace tavrin
