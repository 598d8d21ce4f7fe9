#pragma once

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// The verify button of the identity-verification bar: a filled amber pill
// as small as its label (no minimum size), the same in both themes.
class KycVerifyButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QRgb fillColor = 0xFFFAB624;
    static constexpr QRgb labelColor = 0xFF402B00;

    KycVerifyButton(QString label, std::function<void()> action, QWidget *parent = nullptr);

    QFont labelFont() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin
