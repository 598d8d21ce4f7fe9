#pragma once

#include <QColor>
#include <QPainter>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavrin::test {

// The grounds the renderer tests draw on: a dark grey a pane's colours
// stand out from, and black for the painter's overlays.
inline constexpr quint32 kGreyGround = 0xff101010;
inline constexpr quint32 kBlackGround = 0xff000000;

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

// A blank canvas after one drawing step, kept as a PNG under name.
inline QImage paintedImage(int width, int height, quint32 background, const QString &name,
                           const std::function<void(QPainter &)> &paint)
{
    QImage image = blankImage(width, height, background);
    {
        QPainter painter(&image);
        paint(painter);
    }
    keepImage(image, name);
    return image;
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

// A text drawn in the row band [top, bottom) ends at the right edge of a
// 400 px pane: it starts in the last 60 px and reaches the last 5.
inline void expectRightAlignedIn400(const QImage &image, int top, int bottom, quint32 background)
{
    const std::vector<int> columns = inkedColumns(image, top, bottom, background);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), 340);
    EXPECT_GE(columns.back(), 395);
}

// The pixel columns that four grid columns over a 400 px pane touch: half
// a pixel wide at 0, 100, 200, 300 and 400, each touching the pixels either
// side of its x (400 is the last pixel's right edge).
inline const std::vector<int> kFourGridColumnsOf400{0, 99, 100, 199, 200, 299, 300, 399};

} // namespace tavrin::test
