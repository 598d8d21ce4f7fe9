#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

#include <QAbstractButton>

namespace tavrin {

// The phone field's prefix: a drop-down arrow, the selected flag and "+"
// with the calling code, as narrow as they need; pressing it opens the
// country picker. The code shrinks when the button is squeezed.
class CountryButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int arrowSize = 20;
    static constexpr double flagSize = 18;

    explicit CountryButton(QWidget *parent = nullptr);

    void setCountry(const PhoneCountry &country);
    QString codeText() const { return text(); }
    QString flagText() const { return flag_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont codeFont() const;

    QString flag_;
    bool hovered_ = false;
};

} // namespace tavrin
