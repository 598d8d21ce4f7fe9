#pragma once

#include "app/modules/market/list/detail/desktop/detail_closed_notice.h"
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"

#include <functional>
#include <memory>

namespace tavrin {

class MarketDetailLogic;
class PageService;
class RealTimePriceCard;

// The trade execution panel of the wide detail page: the favourite toggle,
// the ask and bid cards, the spread, the closed-market notice and the
// Trade button.
class DetailActionPanel : public DetailLivePanel {
public:
    DetailActionPanel(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService,
                      std::function<void()> onTrade, QWidget *parent = nullptr);

    bool tradeEnabled() const noexcept { return tradeEnabled_; }
    QString spreadText() const { return spreadText_; }
    RealTimePriceCard *askCard() const { return askCard_; }
    RealTimePriceCard *bidCard() const { return bidCard_; }
    bool showsClosedNotice() const { return closedNotice_.isShown(); }

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;
    void placeChildren(const QRectF &inner) override;

private:
    // Where the parts painted on the panel lie in the inner box.
    struct Parts {
        QRectF favorite;
        QRectF spread;
        QRectF button;
    };
    Parts partsIn(const QRectF &inner) const;

    MarketDetailLogic &logic_;
    std::shared_ptr<PageService> pageService_;
    std::function<void()> onTrade_;
    RealTimePriceCard *askCard_;
    RealTimePriceCard *bidCard_;
    DetailClosedNotice closedNotice_;
    QString spreadText_;
    bool favorite_ = false;
    bool tradeEnabled_ = false;
};

} // namespace tavrin
