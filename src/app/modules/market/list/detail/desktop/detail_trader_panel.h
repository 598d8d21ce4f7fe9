#pragma once

#include "app/modules/market/list/detail/controllers/trader_data.h"
#include "app/modules/market/list/detail/desktop/detail_avatar_images.h"
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/widgets/shimmer/shimmer.h"

namespace tavrin {

class MarketDetailLogic;

// The instrument's top traders on the wide detail page: at most four rows,
// placeholders while the first load runs, a notice when there are none.
class DetailTraderPanel : public DetailLivePanel {
public:
    static constexpr qsizetype maxRows = 4;

    explicit DetailTraderPanel(MarketDetailLogic &logic, QWidget *parent = nullptr);

    const QList<TraderData> &shownTraders() const noexcept { return traders_; }
    bool showsPlaceholders() const noexcept { return loading_; }
    const Shimmer &shimmer() const noexcept { return shimmer_; }

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintRow(QPainter &painter, const QRectF &row, const TraderData &trader);

    MarketDetailLogic &logic_;
    QList<TraderData> traders_;
    bool loading_ = false;
    DetailAvatarImages avatars_;
    Shimmer shimmer_{this};
};

} // namespace tavrin
