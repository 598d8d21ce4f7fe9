#pragma once

#include "theme/icon.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// A 26 px cell with a left border and a 15 px muted minus or plus
// (Icon::stepperMinus or Icon::stepperPlus); a click runs the action.
class StepperButton : public QWidget {
    Q_OBJECT

public:
    StepperButton(Icon icon, std::function<void()> action, QWidget *parent = nullptr);

    Icon icon() const noexcept { return icon_; }
    void click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Icon icon_;
    std::function<void()> action_;
};

} // namespace tavrin
