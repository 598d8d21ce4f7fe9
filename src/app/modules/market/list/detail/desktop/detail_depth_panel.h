#pragma once

#include "app/modules/market/list/detail/desktop/detail_depth_levels.h"
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/utils/reactive/observable.h"

#include <QStringList>

namespace tavrin {

class MarketDetailLogic;
class MarketDetailPageState;

// The depth panel of the wide detail page: an ask card over a bid card,
// six levels each until the user expands them (a tap anywhere on a card
// that can expand), with bars against each side's largest volume.
class DetailDepthPanel : public DetailLivePanel {
public:
    DetailDepthPanel(MarketDetailLogic &logic, MarketDetailPageState &pageState, QWidget *parent = nullptr);

    const DetailDepthSides &sides() const noexcept { return sides_; }
    // The pill's text of both cards; empty while the book cannot expand.
    QString pillText() const;

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;

private:
    double sideHeight(qsizetype rows) const;
    void paintSide(QPainter &painter, const QRectF &box, bool isAsk);

    MarketDetailLogic &logic_;
    MarketDetailPageState &pageState_;
    DetailDepthSides sides_;
    QStringList askPrices_;
    QStringList bidPrices_;
};

} // namespace tavrin
