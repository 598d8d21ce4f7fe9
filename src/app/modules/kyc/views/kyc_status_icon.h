#pragma once

#include "app/modules/kyc/controllers/kyc_status_config.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tavrin {

// A step's status icon, painted: a check, a check on a round badge, a
// cross or a circular arrow, in one colour.
class KycStatusIcon : public QWidget {
    Q_OBJECT

public:
    // With a badge colour the check sits on a circle of that colour and
    // the mark takes `color`.
    KycStatusIcon(KycStatusConfig::Icon icon, QColor color, std::optional<QColor> badge, int side,
                  QWidget *parent = nullptr);

    KycStatusConfig::Icon icon() const { return icon_; }
    QColor color() const { return color_; }
    std::optional<QColor> badge() const { return badge_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KycStatusConfig::Icon icon_;
    QColor color_;
    std::optional<QColor> badge_;
};

} // namespace tavrin
