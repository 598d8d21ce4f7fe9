#pragma once

#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"

namespace tavrin {

class MarketDetailLogic;

// The info row of the compact page for funds and ETFs: the price with its
// change, then the 24 h range, then volume and notional.
class CompactStockInfoRow : public DetailLivePanel {
public:
    explicit CompactStockInfoRow(MarketDetailLogic &logic, QWidget *parent = nullptr);

    QString priceText() const { return price_; }
    QString changeText() const { return change_; }
    QString percentText() const { return percent_; }
    // 24 h high, 24 h low, volume, notional.
    const QList<DetailMetric> &pairs() const noexcept { return pairs_; }

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;

private:
    MarketDetailLogic &logic_;
    QString price_;
    QString change_;
    QString percent_;
    int changeSign_ = 0;
    int percentSign_ = 0;
    QList<DetailMetric> pairs_;
};

} // namespace tavrin
