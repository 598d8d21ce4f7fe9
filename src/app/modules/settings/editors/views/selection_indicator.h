#pragma once

#include "app/utils/clock/clock_animation.h"

#include <QWidget>

namespace tavrin {

// The selection mark at the end of a choice row: a 24-point circle filled
// with the primary colour holding a check mark when selected, a faint
// outlined circle otherwise; a change fades over 160 ms.
class SelectionIndicator : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 24;
    static constexpr int fadeMs = 160;

    explicit SelectionIndicator(bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // 1 when fully drawn as selected, 0 when fully drawn as not.
    double level() const { return level_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_;
    double level_;
    ClockAnimation fade_{std::chrono::milliseconds(fadeMs)};
};

} // namespace tavrin
