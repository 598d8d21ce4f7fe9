#include "app/widgets/icons/icon_catalogue.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/icons/svg_icon_catalogue.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A mistyped number in the table shows as an outline that is empty or leaves
// the grid (its stroke, half of 1.8 units wide each side, must stay inside).
TEST(IconCatalogueTest, EveryOutlineIsDrawnInsideTheGrid)
{
    const QRectF grid(0.9, 0.9, 22.2, 22.2);
    for (std::size_t i = 0; i < iconCount(); ++i) {
        for (const QPainterPath &stroke : iconStrokes(static_cast<Icon>(i))) {
            EXPECT_GT(stroke.elementCount(), 0) << "icon " << i;
            // (A straight line's bounds have no height, so its corners are checked.)
            const QRectF bounds = stroke.boundingRect();
            EXPECT_TRUE(grid.contains(bounds.topLeft()) && grid.contains(bounds.bottomRight())) << "icon " << i;
        }
    }
}

// A mistyped number in a box row shows as an icon that draws nothing or
// runs out of its box. Each is drawn in the middle of a larger canvas, so
// ink outside the box is seen; a line's pen may reach half its width past.
TEST(IconCatalogueTest, EveryBoxRowDrawsInsideItsBox)
{
    constexpr int side = 24;
    const QRect box(side, side, side, side);
    for (std::size_t i = 0; i < boxIconCount(); ++i) {
        const Icon icon = static_cast<Icon>(static_cast<std::size_t>(kFirstBoxIcon) + i);
        QImage canvas(3 * side, 3 * side, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            paintBoxIcon(painter, QRectF(box), icon, Qt::black);
        }
        const QRect reach = box.adjusted(-2, -2, 2, 2);
        bool inked = false;
        bool outside = false;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (qAlpha(canvas.pixel(x, y)) == 0)
                    continue;
                inked = true;
                outside = outside || !reach.contains(x, y);
            }
        }
        EXPECT_TRUE(inked) << "box icon " << i;
        EXPECT_FALSE(outside) << "box icon " << i;
    }
}

// A malformed SVG row renders as nothing at all; each row inks its square
// and leaves a clear edge (its strokes stay inside the grid).
TEST(IconCatalogueTest, EverySvgRowDrawsInsideItsSquare)
{
    constexpr int side = 48;
    for (std::size_t i = 0; i < svgIconCount(); ++i) {
        const Icon icon = static_cast<Icon>(static_cast<std::size_t>(kFirstSvgIcon) + i);
        const QImage image = svgLineIcon(icon, side).pixmap(side, side).toImage();
        bool inked = false;
        bool onEdge = false;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    continue;
                inked = true;
                onEdge = onEdge || x == 0 || y == 0 || x == side - 1 || y == side - 1;
            }
        }
        EXPECT_TRUE(inked) << "SVG icon " << i;
        EXPECT_FALSE(onEdge) << "SVG icon " << i;
    }
}

// A box row drawn in black into the box on a clear canvas of the size.
QImage boxRowOnCanvas(QSize size, const QRectF &box, Icon icon)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    paintBoxIcon(painter, box, icon, Qt::black);
    painter.end();
    return canvas;
}

// The form fields' icons keep their shape in a long box: each is drawn in
// the square centred in it, as wide as the box is high.
TEST(IconCatalogueTest, TheFormFieldsDrawInTheSquareCentredInTheirBox)
{
    const auto drawnIn = [](const QRectF &box, Icon icon) { return boxRowOnCanvas(QSize(40, 20), box, icon); };
    for (const Icon icon : {Icon::fieldArrowDown, Icon::fieldArrowUp, Icon::fieldArrowLeft, Icon::fieldArrowRight,
                            Icon::fieldSearch, Icon::fieldClear, Icon::tradeFormChevronUp, Icon::tradeFormChevronDown})
        EXPECT_EQ(drawnIn(QRectF(0, 0, 40, 20), icon), drawnIn(QRectF(10, 0, 20, 20), icon)) << int(icon);
}

// The quote rows' menus and star buttons show one star: the menu's sign is
// the button's star drawn a pixel inside its 16 px box, outlined and filled,
// and the star keeps its size in a long box.
TEST(IconCatalogueTest, TheMenuStarIsTheRowStarAPixelInside)
{
    const auto drawnIn = [](const QRectF &box, Icon icon) { return boxRowOnCanvas(QSize(32, 16), box, icon); };
    const QRectF menuSign(0, 0, 16, 16);
    EXPECT_EQ(drawnIn(menuSign, Icon::quoteMenuStar), drawnIn(menuSign.adjusted(1, 1, -1, -1), Icon::favoriteStar));
    EXPECT_EQ(drawnIn(menuSign, Icon::quoteMenuStarFilled),
              drawnIn(menuSign.adjusted(1, 1, -1, -1), Icon::favoriteStarFilled));
    EXPECT_NE(drawnIn(menuSign, Icon::quoteMenuStar), drawnIn(menuSign, Icon::quoteMenuStarFilled));
    EXPECT_EQ(drawnIn(QRectF(0, 2, 32, 12), Icon::favoriteStar), drawnIn(QRectF(10, 2, 12, 12), Icon::favoriteStar));
}

// The market detail's heart keeps its shape in a wide or a tall box: it is
// drawn in the square centred in it, its pen measured on that square.
TEST(IconCatalogueTest, TheDetailHeartDrawsInTheSquareCentredInItsBox)
{
    for (const Icon icon : {Icon::detailFavorite, Icon::detailFavoriteFilled}) {
        const QImage square = boxRowOnCanvas(QSize(40, 40), QRectF(10, 10, 20, 20), icon);
        EXPECT_EQ(boxRowOnCanvas(QSize(40, 40), QRectF(0, 10, 40, 20), icon), square) << int(icon);
        EXPECT_EQ(boxRowOnCanvas(QSize(40, 40), QRectF(10, 0, 20, 40), icon), square) << int(icon);
    }
}

// The rows that draw a mark over their fill draw the fill in the ink and the
// mark in the mark colour.
TEST(IconCatalogueTest, AMarkOverAFillTakesTheMarkColour)
{
    for (const Icon icon : {Icon::klineCheckCircle, Icon::kycCheckOnBadge, Icon::datasetCheckTicked}) {
        QImage canvas(28, 28, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            paintBoxIcon(painter, QRectF(0, 0, 28, 28), icon, Qt::red, Qt::blue);
        }
        bool ink = false;
        bool mark = false;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                ink = ink || canvas.pixel(x, y) == QColor(Qt::red).rgba();
                mark = mark || canvas.pixel(x, y) == QColor(Qt::blue).rgba();
            }
        }
        EXPECT_TRUE(ink) << int(icon);
        EXPECT_TRUE(mark) << int(icon);
    }
}

} // namespace
} // namespace tavrin
