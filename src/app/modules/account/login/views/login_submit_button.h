#pragma once

#include <QPushButton>

namespace tavrin {

class ProgressRing;

// The sign-in button: full width, at least 54 high, the label
// "login_loginPage_login" at 17 points and weight 800; while busy it is
// disabled and shows a 20 by 20 spinner instead.
class LoginSubmitButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int minimumHeight = 54;
    static constexpr int spinnerSize = 20;

    explicit LoginSubmitButton(QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    ProgressRing *spinner() const { return spinner_; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();

    bool busy_ = false;
    ProgressRing *spinner_;
};

} // namespace tavrin
