#pragma once

#include "app/modules/home/widgets/marketplace/market_backtest_curve.h"
#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"

#include <QWidget>

#include <functional>

class QPushButton;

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

// One listing of the catalogue. Texts are painted as plain text; the three
// controls are buttons. The page keeps one card per listing and updates it
// in place.
class MarketModelCard : public QWidget {
public:
    struct Actions {
        std::function<void(const QString &id)> toggleFavorite;
        std::function<void(const QString &id)> showDetails;
        std::function<void(const QString &id)> acquire;
        // A sample listing's title and icon open its model detail page.
        std::function<void(const QString &id)> openModel;
    };

    MarketModelCard(Actions actions, QWidget *parent = nullptr);

    // Repaints only when the model or the favourite mark changed.
    void show(const QuantMarketplaceModel &model, bool favorite);
    const QuantMarketplaceModel &model() const noexcept { return model_; }
    bool favorite() const noexcept { return favorite_; }
    QPushButton *favoriteButton() const { return favoriteButton_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Over the icon box or the title of a sample listing.
    bool opensModel(QPoint position) const;
    void placeControls();
    void restyle();

    Actions actions_;
    QuantMarketplaceModel model_;
    MarketCardFigures figures_;
    bool favorite_ = false;
    bool shown_ = false;
    QPushButton *favoriteButton_ = nullptr;
    QPushButton *details_ = nullptr;
    QPushButton *acquire_ = nullptr;
    MarketBacktestCurveView *curve_ = nullptr;
};

} // namespace tavrin
