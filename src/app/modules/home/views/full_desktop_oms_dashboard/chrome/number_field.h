#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace tavrin {

class StepperButton;

// A 34 px bordered box (radius 5): a one-line numeric text field (12 px,
// no input filter) taking the width, then a minus and a plus stepper.
class NumberField : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 34;

    NumberField(std::function<void()> decrement, std::function<void()> increment, QWidget *parent = nullptr);

    QLineEdit *field() const noexcept { return field_; }
    StepperButton *decrementButton() const noexcept { return minus_; }
    StepperButton *incrementButton() const noexcept { return plus_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QLineEdit *field_;
    StepperButton *minus_;
    StepperButton *plus_;
};

} // namespace tavrin
