/*
 * Paints a banded test image through paintCoverImage onto small white canvases and reads single
 * pixels back, so the colour found tells which part of the image landed there. One test looks at
 * the crop and the clip to the path, the other at the state the painter is left in.
 */
#include "app/widgets/network_image/cover_image.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A wide image in three bands: red, green, blue from left to right.
QImage bands(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 3, height, Qt::red);
    painter.fillRect(width / 3, 0, width / 3, height, Qt::green);
    // The blue band runs to the right edge and takes up what the integer division leaves: a width
    // of 100 gives bands of 33, 33 and 34.
    painter.fillRect(2 * width / 3, 0, width - 2 * width / 3, height, Qt::blue);
    return image;
}

TEST(CoverImageTest, TheImageMiddleCoversTheCircleAndNothingOutsideItIsPainted)
{
    // Covering the 40 by 40 circle, the 300 by 100 image scales to 120 by 40 and shows its columns
    // 40 to 80, exactly the green band. The 90 by 90 image scales to 40 by 40, so column 2 comes
    // from about source column 5, which is red.
    struct Case {
        const char *name;
        QSize image;
        QColor centre;
        QColor edge;
    };
    // A 3:1 image in a circle keeps its middle band; a tall one (bands
    // across its full width) shows all three across the circle.
    const Case cases[] = {
        {"wide", {300, 100}, Qt::green, Qt::green},
        {"square", {90, 90}, Qt::green, Qt::red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage canvas(40, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, 40, 40));
        paintCoverImage(painter, circle, bands(c.image.width(), c.image.height()));
        painter.end();
        EXPECT_EQ(canvas.pixelColor(20, 20), c.centre);
        EXPECT_EQ(canvas.pixelColor(2, 20), c.edge) << "the left edge of the circle";
        // Both corner pixels lie within the circle's bounding box but about 26 from its centre,
        // beyond the radius of 20.
        EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::white)) << "outside the circle";
        EXPECT_EQ(canvas.pixelColor(38, 38), QColor(Qt::white)) << "outside the circle";
    }
}

TEST(CoverImageTest, APainterKeepsItsStateAndANullImagePaintsNothing)
{
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setOpacity(1);
    QPainterPath square;
    square.addRect(QRectF(0, 0, 10, 10));
    paintCoverImage(painter, square, QImage());
    EXPECT_FALSE(painter.hasClipping());
    paintCoverImage(painter, square, bands(30, 30));
    EXPECT_FALSE(painter.hasClipping()) << "the clip ends with the cover";
    // This fill lies wholly outside the square, so it would leave no black pixel if the clip were
    // still set.
    painter.fillRect(QRectF(10, 10, 10, 10), Qt::black);
    painter.end();
    EXPECT_EQ(canvas.pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::green));
}

} // namespace
} // namespace tavrin
