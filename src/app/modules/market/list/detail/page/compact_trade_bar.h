/*
 * Declares a self-painted panel whose two flags, filled by rebuild(), drive both what is drawn and
 * what the accessors report. The accessors therefore give the state of the last rebuild rather
 * than the live value.
 */
#pragma once

#include "app/modules/market/list/detail/desktop/detail_live_panel.h"

#include <functional>
#include <memory>

namespace tavrin {

class MarketDetailLogic;
class PageService;

// The bottom bar of the compact detail page: the favourite button and the
// Trade button beside it.
class CompactTradeBar : public DetailLivePanel {
public:
    // Also the base for the favourite button's width, so changing it resizes both buttons.
    static constexpr double barHeight = 52;

    CompactTradeBar(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService, std::function<void()> onTrade,
                    QWidget *parent = nullptr);

    bool tradeEnabled() const noexcept { return tradeEnabled_; }
    bool showsFavorite() const noexcept { return favorite_; }

protected:
    void rebuild() override;
    double contentHeight(double) const override { return barHeight; }
    void paintContent(QPainter &painter, const QRectF &inner) override;

private:
    // Held by reference, so the logic has to outlive the bar.
    MarketDetailLogic &logic_;
    std::shared_ptr<PageService> pageService_;
    std::function<void()> onTrade_;
    bool favorite_ = false;
    bool tradeEnabled_ = false;
};

} // namespace tavrin
