#pragma once

#include "app/modules/market/list/detail/desktop/detail_depth_levels.h"
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/modules/market/list/detail/desktop/detail_order_book_pitch.h"
#include "app/modules/market/view_models/clock_transition.h"

#include <QStringList>

namespace tavrin {

class MarketDetailLogic;

// The order book beside the chart: ten asks over the current price over
// ten bids, rows as tall as the panel's height allows, never scrolling. A
// bar that changes glides to its new width.
class DetailOrderBookPanel : public DetailLivePanel {
public:
    static constexpr std::chrono::milliseconds barGlide{320};

    DetailOrderBookPanel(MarketDetailLogic &logic, QWidget *parent = nullptr);

    // The panel's height, from the workspace's arrangement.
    void setPanelHeight(double height);

    const DetailOrderBookRows &rows() const noexcept { return rows_; }
    QString currentPriceText() const { return priceText_; }
    DetailOrderBookPitch pitch() const;

    int heightForWidth(int width) const override;

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;

private:
    // The bar fractions drawn now, asks then bids.
    QList<double> shownFractions() const;
    // Where the top of the first row lies in the inner box, where the row
    // at the index (asks, then bids) lies, and the current price's line.
    double firstRowTop(const QRectF &inner) const;
    QRectF rowIn(const QRectF &inner, qsizetype index) const;
    QRectF priceLineIn(const QRectF &inner) const;
    // The rows whose bars are still on their way.
    QRegion glidingRows() const;
    void paintRow(QPainter &painter, const QRectF &row, const DetailOrderBookRow &level, const QString &price,
                  double fraction, QRgb color);

    MarketDetailLogic &logic_;
    double panelHeight_ = 540;
    DetailOrderBookRows rows_;
    QStringList askPrices_;
    QStringList bidPrices_;
    QString priceText_;
    QList<double> fromFractions_;
    QList<double> toFractions_;
    ClockTransition glide_;
};

} // namespace tavrin
