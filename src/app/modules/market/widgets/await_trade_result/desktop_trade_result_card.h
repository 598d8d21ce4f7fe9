#pragma once

#include "app/modules/market/widgets/await_trade_result/trade_result_card_parts.h"

#include <QFrame>

#include <functional>
#include <optional>

namespace tavrin {

// The desktop result card, in its own dark colours whatever the theme:
// header with status tile, title and close button, then (except while
// loading) subtitle, maker, ticker box, picture buttons and actions in one
// row. Taller content scrolls.
class DesktopTradeResultCard : public QFrame {
    Q_OBJECT

public:
    static constexpr int maxCardWidth = 460;

    DesktopTradeResultCard(const TradeResultDialogValue &value, std::function<void()> onClose,
                           std::optional<TradeResultPictureCallbacks> pictures, const ColorScheme &scheme, int windowHeight,
                           QWidget *parent = nullptr);

    static TradeResultCardLook look(const ColorScheme &scheme);

private:
    void fitHeight(QWidget *content, int windowHeight);
};

} // namespace tavrin
