#pragma once

#include "app/modules/market/widgets/await_trade_result/trade_result_card_parts.h"

#include <QFrame>

#include <optional>

namespace tavrin {

// The compact result card in the theme's colours, sized by the screen
// adaptation: status badge, title, subtitle, then (except while loading)
// maker, ticker box, picture buttons and the actions stacked full width.
class CompactTradeResultCard : public QFrame {
    Q_OBJECT

public:
    static constexpr double designWidth = 318;

    CompactTradeResultCard(const TradeResultDialogValue &value, std::optional<TradeResultPictureCallbacks> pictures,
                           const ColorScheme &scheme, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor background_;
    QColor border_;
    int radius_;
};

} // namespace tavrin
