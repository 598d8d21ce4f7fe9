#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QString>

#include <vector>

namespace tavrin::test {

// A canvas of one colour for a renderer to draw on.
inline QImage blankImage(int width, int height, quint32 background)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(background));
    return image;
}

// Keeps a drawn image as a PNG under the temporary folder for a look.
inline void keepImage(const QImage &image, const QString &name)
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    folder.mkpath(QStringLiteral("candle_paint_tests"));
    image.save(folder.filePath(QStringLiteral("candle_paint_tests/") + name + QStringLiteral(".png")));
}

// The columns of the row band [top, bottom) that hold any drawn pixel.
inline std::vector<int> inkedColumns(const QImage &image, int top, int bottom, quint32 background)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (image.pixel(x, y) != background) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

} // namespace tavrin::test
