#pragma once

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace tavrin {

class ProgressRing;

// The full-width main action of the account pages and dialogs: a raised
// pill as wide as its parent gives it and at least 42 high, in the logo
// colours. While busy, a spinner takes the label's place; the action stays
// attached, so a press while busy still runs it (a caller that must not
// run twice guards itself).
class OpenAccountBtn : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int minimumHeight = 42;
    static constexpr int spinnerSize = 18;

    OpenAccountBtn(std::function<void()> action, QString label, std::optional<bool> busy = std::nullopt,
                   QWidget *parent = nullptr);

    bool isBusy() const { return busy_; }
    void setBusy(bool busy);
    // The spinner shown while busy.
    ProgressRing *spinner() const { return spinner_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;
    void placeSpinner();

    std::function<void()> action_;
    bool busy_ = false;
    ProgressRing *spinner_;
};

} // namespace tavrin
