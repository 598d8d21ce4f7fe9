#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QSizeF>
#include <QWidget>

namespace tavrin {

// One line of the decorative band behind the catalogue's head.
struct MarketWaveLine {
    QPolygonF path;
    QColor color;
    double width = 0;
};

// The 27 lines of the band for a size, in drawing order.
QList<MarketWaveLine> marketWaveLines(QSizeF size);

// The band, painted once per size into a picture that later paints, of
// this band and of any other of that size, copy.
class MarketWaveBand : public QWidget {
public:
    explicit MarketWaveBand(QWidget *parent = nullptr);
    // How often the lines were drawn (not copied).
    int drawCount() const noexcept { return drawn_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int drawn_ = 0;
};

} // namespace tavrin
