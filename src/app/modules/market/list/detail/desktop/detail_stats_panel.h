#pragma once

#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"

namespace tavrin {

class MarketDetailLogic;

// The statistics of the wide detail page: eight tiles in two columns
// (open, close, 24 h range, volume, notional, bid and ask).
class DetailStatsPanel : public DetailLivePanel {
public:
    explicit DetailStatsPanel(MarketDetailLogic &logic, QWidget *parent = nullptr);

    const QList<DetailMetric> &metrics() const noexcept { return metrics_; }

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;

private:
    // Where the figure at the index lies in the inner box.
    QRectF cellIn(const QRectF &inner, qsizetype index) const;

    MarketDetailLogic &logic_;
    QList<DetailMetric> metrics_;
};

// The inputs of the statistics as the logic holds them now.
DetailMetricInputs detailMetricInputs(const MarketDetailLogic &logic);

} // namespace tavrin
