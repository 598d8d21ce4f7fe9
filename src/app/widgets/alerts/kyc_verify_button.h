#pragma once

#include "theme/kit_role_colors.h"

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// The verify button of the identity-verification bar: a filled amber pill
// as small as its label (no minimum size), the same in both themes.
class KycVerifyButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QRgb fillColor = kitRoleColors(Brightness::dark).kycButton;
    static constexpr QRgb labelColor = kitRoleColors(Brightness::dark).onKycButton;

    KycVerifyButton(QString label, std::function<void()> action, QWidget *parent = nullptr);

    QFont labelFont() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin
