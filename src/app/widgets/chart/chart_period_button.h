#pragma once

#include "app/utils/clock/clock_animation.h"

#include <QAbstractButton>


namespace tavrin {

// A period of the chart toolbar, or its overflow button (with a down
// arrow): a rounded label 34 high whose selected form has the primary
// colour behind and in its text; the background fades in and out.
class ChartPeriodButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int lineHeight = 34;
    static constexpr int padding = 11;
    static constexpr int arrowGap = 4;
    static constexpr int arrowSize = 16;

    ChartPeriodButton(QString label, bool arrow, QWidget *parent = nullptr);

    void setLabel(QString label);
    void setSelected(bool selected);
    bool isSelected() const noexcept { return selected_; }
    // The label's font (the toolbar's style).
    void setLabelFont(const QFont &font);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool arrow_;
    bool selected_ = false;
    QFont font_;
    ClockAnimation fade_;
};

} // namespace tavrin
