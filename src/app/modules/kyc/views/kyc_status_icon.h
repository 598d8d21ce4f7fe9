#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tavrin {

// A step's status icon: a row of the icon catalogue in one colour, or the
// check on a round badge.
class KycStatusIcon : public QWidget {
    Q_OBJECT

public:
    // With a badge colour the icon's badge takes that colour and its mark
    // takes `color`.
    KycStatusIcon(Icon icon, QColor color, std::optional<QColor> badge, int side, QWidget *parent = nullptr);

    Icon icon() const { return icon_; }
    QColor color() const { return color_; }
    std::optional<QColor> badge() const { return badge_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon icon_;
    QColor color_;
    std::optional<QColor> badge_;
};

} // namespace tavrin
