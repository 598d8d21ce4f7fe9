#pragma once

#include <QWidget>

namespace tavrin {

class MarketDetailLogic;

// The interest title with its action, which explains the instrument's
// overnight interest and fees (only once they have loaded).
class TradeFormInterestRow : public QWidget {
public:
    explicit TradeFormInterestRow(const MarketDetailLogic &logic, QWidget *parent = nullptr);
};

} // namespace tavrin
