#pragma once

#include <QAbstractButton>

namespace tavrin {

class ProgressRing;

// The main button of the account forms: as wide as its parent gives it, of
// a fixed height, filled with the primary colour; muted while disabled.
// While busy a 20 by 20 spinner takes the label's place and presses are
// not taken.
class AccountSubmitButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int spinnerSize = 20;

    AccountSubmitButton(const QString &label, int height, QWidget *parent = nullptr);

    bool isBusy() const { return busy_; }
    void setBusy(bool busy);
    ProgressRing *spinner() const { return spinner_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool busy_ = false;
    ProgressRing *spinner_;
};

} // namespace tavrin
