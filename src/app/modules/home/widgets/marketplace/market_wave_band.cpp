/*
 * Computes a band of 27 wavy lines and paints it through the shared QPixmapCache. paintEvent draws
 * the lines only when no picture of the same size and pixel ratio is cached; otherwise it just
 * copies the picture.
 */
#include "app/modules/home/widgets/marketplace/market_wave_band.h"

#include "theme/marketplace_role_colors.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>
#include <numbers>

namespace tavrin {

QList<MarketWaveLine> marketWaveLines(QSizeF size)
{
    const QColor from = QColor::fromRgba(kMarketplaceWaveColors.from);
    const QColor to = QColor::fromRgba(kMarketplaceWaveColors.to);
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
    // Every band of a size draws the same lines, and the catalogue page is
    // built again at each visit of its section: the picture is kept for the
    // next band rather than for this one alone.
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("market-wave-band-%1x%2@%3").arg(width()).arg(height()).arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // Sized in device pixels: 100 by 40 at ratio 2 makes 200 by 80, while drawing still uses
        // widget coordinates.
        picture = QPixmap(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const MarketWaveLine &line : marketWaveLines(size())) {
            painter.setPen(QPen(line.color, line.width));
            painter.drawPolyline(line.path);
        }
        // Painting must end before the pixmap is shared with the cache.
        painter.end();
        QPixmapCache::insert(key, picture);
        ++drawn_;
    }
    QPainter(this).drawPixmap(0, 0, picture);
}

} // namespace tavrin
