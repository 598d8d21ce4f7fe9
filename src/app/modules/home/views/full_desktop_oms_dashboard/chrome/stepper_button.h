#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {

// A 26 px cell with a left border and a 15 px muted minus or plus; a click
// runs the action.
class StepperButton : public QWidget {
    Q_OBJECT

public:
    enum class Icon { minus, plus };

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
