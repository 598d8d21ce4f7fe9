#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_fills.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_layout.h"
#include "app/utils/clock/timer.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>

namespace tavrin {

// The painted treemap: one rectangle per instrument, coloured by its
// change, with its logo, ticker and change where the tile has room. A
// hover of 350 ms shows the tile's details; a click picks it. A tile whose
// colour changes blends into the new one, painted again every frame until
// it has.
class MarketHeatMapView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds hoverDelay{350};
    static constexpr std::chrono::milliseconds frame{16};

    // `tiles` lays the items out for a size; `onTap` receives a ticker.
    MarketHeatMapView(std::function<QList<HeatTile>(const QSizeF &)> tiles, std::function<void(const QString &)> onTap,
                      QWidget *parent = nullptr);

    // The tiles as painted now (their drawn boxes).
    const QList<HeatTile> &shownTiles() const noexcept { return shown_; }
    // The ticker under a point, if any.
    QString tickerAt(const QPointF &point) const;
    // The hover text of the tile under a point, translated.
    QString tooltipAt(const QPointF &point) const;
    // Shows the items as they are now; what the panel calls once per
    // coalesced change of its data.
    void refresh();
    int refreshCount() const noexcept { return refreshes_; }
    // Paints, the frames of colour blends included.
    int paintCount() const noexcept { return paints_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    const QImage &logoOf(const MarketHeatItem &item);
    void paintTile(QPainter &painter, const HeatTile &tile, qint64 nowMs);

    std::function<QList<HeatTile>(const QSizeF &)> tiles_;
    std::function<void(const QString &)> onTap_;
    QList<HeatTile> shown_;
    // Logos by address; a null image is one that failed or is on its way.
    QHash<QString, QImage> logos_;
    HeatTileFills fills_;
    Timer nextFrame_;
    Timer hover_;
    QPoint hoverAt_;
    int refreshes_ = 0;
    int paints_ = 0;
};

} // namespace tavrin
