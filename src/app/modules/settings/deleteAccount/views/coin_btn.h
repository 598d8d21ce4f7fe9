#pragma once

#include "app/dataSdk/enums/coin_type.h"

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// The coin button of the balance: a wallet icon and the coin's display
// name, filled in the coin's colour when it is the selected coin and
// outlined otherwise, raised over a thin shadow. It only calls its action;
// the owner says whether it is selected.
class CoinBtn : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int radius = 8;
    static constexpr int iconSide = 16;

    CoinBtn(bool isSelected, std::function<void()> onTap, CoinType coin, QWidget *parent = nullptr);

    CoinType coin() const { return coin_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // The display name shown ("—" without loaded coins).
    QString name() const;
    QColor fillColor() const;
    QColor contentColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont nameFont() const;

    bool selected_;
    std::function<void()> onTap_;
    CoinType coin_;
};

} // namespace tavrin
