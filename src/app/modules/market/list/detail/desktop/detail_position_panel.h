#pragma once

#include "app/modules/market/list/detail/desktop/detail_live_panel.h"
#include "app/modules/market/list/detail/desktop/detail_position_cells.h"
#include "app/modules/market/list/detail/desktop/detail_tap_areas.h"

#include <memory>

class QScrollArea;

namespace tavrin {

class MarketDetailLogic;
class PageService;

// The positions table: a tinted header band and one row per position with
// its Edit and close buttons; never narrower than its columns need.
class DetailPositionTable : public QWidget {
public:
    static constexpr int minimumTableWidth = 1080;
    static constexpr double headerHeight = 42;
    static constexpr double rowHeight = 72;

    struct Row {
        HoldingItemWithFrame order;
        DetailPositionCells cells;
        bool actionsEnabled = false;
    };

    DetailPositionTable(HoldingPositionsFeed &holdings, QWidget *parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row> &rows() const noexcept { return rows_; }
    const DetailTapAreas &areas() const noexcept { return areas_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintRow(QPainter &painter, const QRectF &box, const Row &row, qsizetype index);

    HoldingPositionsFeed &holdings_;
    QList<Row> rows_;
    DetailTapAreas areas_;
};

// The positions panel of the wide detail page: the user's positions in
// this instrument from the holdings controller, with a refresh button.
class DetailPositionPanel : public DetailLivePanel {
public:
    static constexpr double emptyHeight = 132;

    DetailPositionPanel(MarketDetailLogic &logic, std::shared_ptr<HoldingPositionsFeed> holdings,
                        std::shared_ptr<PageService> pageService, QWidget *parent = nullptr);

    DetailPositionTable *table() const { return table_; }
    QString titleText() const;
    QString emptyText() const;

protected:
    void rebuild() override;
    double contentHeight(double innerWidth) const override;
    void paintContent(QPainter &painter, const QRectF &inner) override;
    void placeChildren(const QRectF &inner) override;

private:
    MarketDetailLogic &logic_;
    std::shared_ptr<HoldingPositionsFeed> holdings_;
    std::shared_ptr<PageService> pageService_;
    QString tabKey_;
    QScrollArea *scroll_;
    DetailPositionTable *table_;
    bool loading_ = false;
};

} // namespace tavrin
