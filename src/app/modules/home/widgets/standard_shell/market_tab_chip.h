#pragma once

#include "app/utils/clock/clock_animation.h"

#include <QAbstractButton>

namespace tavrin {

// A tab on a rounded chip; the whole chip is the tap target. Selected, it
// is filled with the primary colour and carries on-primary text; else a
// faint neutral fill and on-surface text. The change fades over the given
// time with an ease-out cubic curve.
class MarketTabChip : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        int height = 34;
        int minHeight = 0;
        int sidePadding = 16;
        double fontSize = 13;
        int fontWeight = 700;
        int fadeMs = 220;
        bool neutralFillStrong = false;
    };

    MarketTabChip(const QString &label, bool selected, Look look, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const noexcept { return selected_; }
    QColor fillColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    bool selected_;
    Look look_;
    ClockAnimation fade_{std::chrono::milliseconds(0)};
};

} // namespace tavrin
