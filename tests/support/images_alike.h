#pragma once

#include <QImage>

#include <cstdlib>

namespace tavrin::test {

// Equal but for the last unit of a channel, which painting a part of a
// picture on its own (or through a picture of it) may round differently.
inline bool imagesAlike(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                std::abs(qBlue(p) - qBlue(q)) > 1)
                return false;
        }
    }
    return true;
}

} // namespace tavrin::test
