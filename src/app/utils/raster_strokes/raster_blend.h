#pragma once

#include <QColor>
#include <QRgb>
#include <QtGlobal>

namespace tavrin {

// The four 8-bit channels of a premultiplied pixel each times a / 255,
// rounded as the raster engine rounds.
inline quint32 rasterByteMul(quint32 pixel, quint32 a)
{
    quint32 t = (pixel & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    pixel = ((pixel >> 8) & 0xff00ff) * a;
    pixel = (pixel + ((pixel >> 8) & 0xff00ff) + 0x800080);
    pixel &= 0xff00ff00;
    return pixel | t;
}

// A premultiplied colour over a premultiplied pixel.
inline quint32 rasterOver(quint32 premultiplied, quint32 pixel)
{
    return premultiplied + rasterByteMul(pixel, 255 - qAlpha(premultiplied));
}

// A colour as the raster engine premultiplies it for a solid pen or brush.
inline quint32 rasterPremultiplied(const QColor &color)
{
    return color.rgba64().premultiplied().toArgb32();
}

} // namespace tavrin
