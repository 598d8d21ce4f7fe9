#pragma once

#include "app/dataSdk/enums/coin_type.h"

#include <QWidget>

#include <functional>

namespace tavrin {

class SegmentButton;

// The USD / USDT switch of the wallet and history pages: two segments
// sharing the width (8 apart), each with the wallet icon and the coin's
// display name. It shows the currency it is handed and reports every press,
// also one on the selected segment; the owner ignores an unchanged coin.
class CoinTypeSwitchWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int segmentGap = 8;
    static constexpr int segmentHeight = 34;

    struct Settings {
        CoinType coinType = CoinType::usdt;
        std::function<void(CoinType)> onChanged;
        // The display name of a coin (the page service's nickname).
        std::function<QString(CoinTypeEnum)> coinName;
    };

    explicit CoinTypeSwitchWidget(Settings settings, QWidget *parent = nullptr);

    void setCoinType(CoinType coin);
    // The segment of usd (0) or usdt (1).
    SegmentButton *segment(int index) const { return segments_.at(index); }
    // Names change when the coins are loaded again.
    void refreshNames();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    Settings settings_;
    QList<SegmentButton *> segments_;
};

} // namespace tavrin
