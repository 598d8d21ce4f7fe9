#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/modules/market/stock/view_models/stock_workspace_rules.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace tavrin {

class ElidedTextLabel;
class ShimmerBox;

class StockPanel;

// The sparkline of an index panel: a fixed shape that shows only the sign.
class IndexSparklinePainter : public QWidget {
    Q_OBJECT
public:
    explicit IndexSparklinePainter(QWidget *parent = nullptr);
    void setLook(const QColor &color, bool rising);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
    bool rising_ = true;
};

// One index: name, ticker, price and its change; the wide form is a card
// with the sparkline.
class IndexPanel : public QWidget {
    Q_OBJECT
public:
    IndexPanel(bool wide, std::function<void(const MarketListItem &)> open, QWidget *parent = nullptr);
    void setItem(const MarketListItem &item);
    const IndexPanelLook &look() const noexcept { return look_; }
    bool isWide() const noexcept { return wide_; }
    void fitSparkline(int panelWidth);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool wide_;
    std::function<void(const MarketListItem &)> open_;
    MarketListItem item_;
    IndexPanelLook look_;
    StockPanel *card_ = nullptr;
    QLabel *name_;
    QLabel *ticker_;
    QLabel *price_;
    // Yields space first, cut with an ellipsis rather than mid-glyph.
    ElidedTextLabel *change_;
    QLabel *percent_;
    IndexSparklinePainter *spark_ = nullptr;
};

// The index strip under its title: a shimmering placeholder without rows;
// at 760 and wider a wrapping flow of up to five cards a line; narrower,
// up to three equal panels between dividers, or a scrolling row of them.
// A panel opens the index's detail page.
class IndexList : public QWidget {
    Q_OBJECT
public:
    explicit IndexList(std::function<void(const MarketListItem &)> open, QWidget *parent = nullptr);

    void setRows(const QList<MarketListItem> &rows);
    const IndexStripLayout &layoutNow() const noexcept { return layout_; }
    const QList<IndexPanel *> &panels() const noexcept { return panels_; }
    // The shimmering box shown while there are no rows, else null.
    const ShimmerBox *placeholder() const noexcept { return placeholder_; }

    // The panel's item, as its tap opens it: the rounded change and percent,
    // the price as ask, no bid.
    static MarketListItem detailItemOf(const MarketListItem &row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
    void rebuild();
    void place();

    std::function<void(const MarketListItem &)> open_;
    QList<MarketListItem> rows_;
    IndexStripLayout layout_;
    QList<IndexPanel *> panels_;
    QList<QWidget *> dividers_;
    QScrollArea *scroll_ = nullptr;
    QWidget *strip_ = nullptr;
    ShimmerBox *placeholder_ = nullptr;
    Subscription windowSize_;
};

} // namespace tavrin
