#pragma once

#include "app/modules/home/widgets/marketplace/market_card_look.h"
#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"

#include <QList>
#include <QPointF>
#include <QRect>

#include <memory>

class QPainter;

namespace tavrin {

// What a card shows of its model's backtest: the return and drawdown as
// percentages ("—" without a number) and the equity rows of its curve.
struct MarketCardFigures {
    bool hasBacktest = false;
    QString totalReturn;
    QString maxDrawdown;
    JsonArray equity;

    static MarketCardFigures of(const QuantMarketplaceModel &model);
};

// One listing of the catalogue as its grid paints it: no widget, the
// model, the favourite mark and what painting it needs again and again
// (wrapped summary, curve points), worked out on its first paint and kept
// for its size. Copies share all of it.
class MarketModelCard {
public:
    MarketModelCard(const QuantMarketplaceModel &model, bool favorite);

    const QuantMarketplaceModel &model() const noexcept { return data_->model; }
    const QString &id() const noexcept { return data_->model.id; }
    bool favorite() const noexcept { return data_->favorite; }
    const MarketCardFigures &figures() const noexcept { return data_->figures; }
    // Whether its title and icon open the model's own page.
    bool opensModel() const noexcept { return data_->model.sample; }
    bool sameAs(const QuantMarketplaceModel &model, bool favorite) const;
    // The same shared card (a card kept, not made again).
    bool isSameCard(const MarketModelCard &other) const noexcept { return data_ == other.data_; }

    // Where a control lies in a card of that size; empty when it has none.
    QRect partRect(MarketCardPart part, QSize size, const MarketCardLook &look) const;
    MarketCardPart partAt(QPoint point, QSize size, const MarketCardLook &look) const;

    // Paints the card at the painter's origin, skipping what lies outside
    // exposed (card coordinates), its controls in their states.
    void paint(QPainter &painter, QSize size, const QRect &exposed, MarketCardLook &look, const MarketCardStates &states) const;

    friend bool operator==(const MarketModelCard &a, const MarketModelCard &b)
    {
        return a.isSameCard(b) || a.sameAs(b.model(), b.favorite());
    }

private:
    struct Laid {
        int summaryWidth = -1;
        QStringList summaryLines;
        QSize curveSize;
        QList<QPointF> curve;
    };
    struct Data {
        QuantMarketplaceModel model;
        bool favorite = false;
        MarketCardFigures figures;
        // Tells this card's kept pictures from any other's.
        quint64 serial = 0;
        QString status;
        QString asset;
        Laid laid;
    };

    const QStringList &summaryLines(int width, const MarketCardLook &look) const;
    const QList<QPointF> &curve(QSize size) const;

    std::shared_ptr<Data> data_;
};

} // namespace tavrin
