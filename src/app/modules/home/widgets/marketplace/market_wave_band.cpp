#include "app/modules/home/widgets/marketplace/market_wave_band.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace tavrin {

QList<MarketWaveLine> marketWaveLines(QSizeF size)
{
    const QColor from = QColor::fromRgba(0xFF006AFFu);
    const QColor to = QColor::fromRgba(0xFF9965FFu);
    const auto channel = [](int a, int b, double t) { return int(std::lround(a + (b - a) * t)); };
    QList<MarketWaveLine> lines;
    lines.reserve(27);
    for (int i = 0; i < 27; ++i) {
        MarketWaveLine line;
        line.path.reserve(111);
        for (int j = 0; j <= 110; ++j) {
            const double t = j / 110.0;
            const double y = 0.62 * size.height() + std::sin(j / 13.0 + 0.13 * i) * std::sin(std::numbers::pi * t) * 24
                             + (i - 13) * 1.8;
            line.path << QPointF(t * size.width(), y);
        }
        const double t = i / 27.0;
        line.color = QColor(channel(from.red(), to.red(), t), channel(from.green(), to.green(), t),
                            channel(from.blue(), to.blue(), t), i == 12 ? 204 : 41);
        line.width = i == 12 ? 1.8 : 0.65;
        lines << line;
    }
    return lines;
}

MarketWaveBand::MarketWaveBand(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MarketWaveBand::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (cache_.isNull() || cache_.deviceIndependentSize() != QSizeF(size())) {
        cache_ = QPixmap(size() * ratio);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter painter(&cache_);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const MarketWaveLine &line : marketWaveLines(size())) {
            painter.setPen(QPen(line.color, line.width));
            painter.drawPolyline(line.path);
        }
        ++drawn_;
    }
    QPainter(this).drawPixmap(0, 0, cache_);
}

} // namespace tavrin
