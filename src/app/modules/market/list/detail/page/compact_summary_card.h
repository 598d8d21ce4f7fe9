#pragma once

#include "app/modules/market/list/detail/desktop/detail_avatar_images.h"
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"

namespace tavrin {

class MarketDetailLogic;
class RealTimePriceCard;

// The summary card of the compact detail page: the instrument with its
// change, the ask and bid cards and six statistics in three columns.
class CompactSummaryCard : public DetailLivePanel {
public:
    explicit CompactSummaryCard(MarketDetailLogic &logic, QWidget *parent = nullptr);

    const QList<DetailMetric> &metrics() const noexcept { return metrics_; }
    QString changeText() const { return change_; }
    QString percentText() const { return percent_; }
    RealTimePriceCard *askCard() const { return askCard_; }
    RealTimePriceCard *bidCard() const { return bidCard_; }

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;
    void placeChildren(const QRectF &inner) override;

private:
    MarketDetailLogic &logic_;
    RealTimePriceCard *askCard_;
    RealTimePriceCard *bidCard_;
    QList<DetailMetric> metrics_;
    QString change_;
    QString percent_;
    int changeSign_ = 0;
    int percentSign_ = 0;
    DetailAvatarImages images_;
};

// The change colour of the compact page: rise, fall, or muted at zero.
QColor compactChangeColor(const QWidget *context, int sign);

} // namespace tavrin
