#pragma once

#include "candlegraph/renderer/chart_painter.h"

#include "pane_image_support.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <functional>

namespace tavrin::test {

// A canvas 1000 by 550: with the volume and sub-chart panes hidden the main
// pane spans 30 to 530 and the date band 530 to 550.
inline const QSizeF kPainterCanvas(1000, 550);

// A painter setup on a plain background over the whole canvas, candles
// included (they vanish into it), so that overlays stand alone.
inline ChartPainterSetup overlaySetup(KLineListPtr candles, quint32 background)
{
    ChartPainterSetup setup;
    setup.candles = std::move(candles);
    setup.chartColors.backgroundColors = {background, background};
    setup.chartColors.upColor = background;
    setup.chartColors.downColor = background;
    setup.view.secondaryState = SecondaryState::NONE;
    setup.view.volHidden = true;
    setup.view.mainState = MainState::NONE;
    setup.hideGrid = true;
    setup.showNowPrice = false;
    return setup;
}

// Paints the painter on a canvas of the given size and keeps the image as a
// PNG under the temporary folder for a look.
inline QImage paintPainter(ChartPainter &painter, const QString &name, QSizeF size = kPainterCanvas)
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    {
        QPainter canvas(&image);
        painter.paint(canvas, size);
    }
    keepImage(image, name);
    return image;
}

// The pixels of a rectangle that pass a test.
inline int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace tavrin::test
