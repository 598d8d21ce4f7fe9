#pragma once

#include "app/modules/market/list/detail/desktop/detail_avatar_images.h"
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"

#include <functional>
#include <memory>

namespace tavrin {

class MarketDetailLogic;
class PageService;

// The header of the wide detail page: back button, the instrument's
// picture, names and badges, its price with the change pills and four
// headline figures; one row from 1320 px, else stacked.
class DetailWorkspaceHeader : public DetailLivePanel {
public:
    DetailWorkspaceHeader(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService,
                          std::function<void()> onBack, QWidget *parent = nullptr);

    void setNarrow(bool narrow);
    bool isNarrow() const noexcept { return narrow_; }

    QString priceText() const { return price_; }
    QString changeText() const { return change_; }
    QString percentText() const { return percent_; }
    const QList<DetailMetric> &heroMetrics() const noexcept { return hero_; }
    QString statusText() const { return open_ ? QStringLiteral("LIVE") : QStringLiteral("CLOSED"); }

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;

private:
    // Where the parts of the content lie in the inner box.
    struct Parts {
        QRectF identity;
        QRectF priceBox;
        QList<QRectF> tiles;
    };
    Parts partsIn(const QRectF &inner) const;
    // The texts of the instrument's names and badges as the identity shows
    // them.
    QStringList identityTexts() const;
    void paintIdentity(QPainter &painter, const QRectF &box);
    void paintPriceBox(QPainter &painter, const QRectF &box);
    void paintMetric(QPainter &painter, const QRectF &box, const DetailMetric &metric);
    double wrappedMetricsHeight(double innerWidth) const;

    MarketDetailLogic &logic_;
    std::shared_ptr<PageService> pageService_;
    std::function<void()> onBack_;
    bool narrow_ = false;
    QString price_;
    QString change_;
    QString percent_;
    Decimal changeValue_;
    Decimal percentValue_;
    bool open_ = false;
    QList<DetailMetric> hero_;
    QStringList identity_;
    DetailAvatarImages images_;
};

} // namespace tavrin
