#pragma once

#include "app/data/model/market/market_quote_depth_item.h"
#include "app/modules/market/view_models/depth_table_rows.h"
#include "theme/kit_role_colors.h"

#include <QWidget>

namespace tavrin {

// The order-book depth of one instrument in two columns: asks on the left,
// bids on the right, each level with its price, its quantity and a bar as
// long as its quantity against the side's largest. The owner passes new
// levels whenever depth arrives; levels are shown in the order given.
class DepthTable : public QWidget {
public:
    static constexpr QRgb bidColor = kKitRoleColors.rise;
    static constexpr QRgb askColor = kKitRoleColors.fall;

    explicit DepthTable(QWidget *parent = nullptr);

    void setLevels(QList<MarketQuoteDepthItem> bids, QList<MarketQuoteDepthItem> asks);
    const QList<DepthRow> &bidRows() const { return bidRows_; }
    const QList<DepthRow> &askRows() const { return askRows_; }

    QSize sizeHint() const override;
    // Every row stays whole.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintSide(QPainter &painter, const QRectF &area, bool isBid) const;

    QList<DepthRow> bidRows_;
    QList<DepthRow> askRows_;
};

} // namespace tavrin
