/*
 * Compares cached painting with direct QPainter calls, pixel by pixel, and counts how often the
 * caches do real work. The picture tests draw through one helper that hands each drawing a fresh
 * image of the same size, so that only the cache itself carries over from one pass to the next.
 * The box and line tests paint twice, so the result is checked both when first made and when asked
 * for again. The remaining tests read counters to show what is reused, what is made anew and what
 * is let go.
 */
#include "app/widgets/paint_cache/cached_picture.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <functional>

namespace tavrin {
namespace {

// The ground is opaque white, so translucent colours are compared as they look blended. Anything
// outside 240 by 80 is cut off and goes unchecked, so test boxes have to fit inside.
QImage painted(const std::function<void(QPainter &)> &paint)
{
    QImage image(240, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// The largest difference of one colour channel between two pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    // Loops over the size of a, so b must be at least as large, as two images from painted() are.
    // The result is 0 only when the pictures match in every pixel.
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

// Kept or drawn in bands, a box shows as one drawRoundedRect shows it.
TEST(RoundedRectCacheTest, PaintsWhatDrawRoundedRectPaintsAtEveryPlaceAgainFromTheCacheAndInBands)
{
    // An invalid fill stands for no fill, and the translation moves the painter before the box is
    // drawn.
    struct Case {
        QRectF rect;
        double radius;
        QColor fill;
        QPen outline;
        QPointF translation;
    };
    // The rows mix whole and fractional edges, outline and no outline, fill and no fill. The
    // fourth is a full circle, 54 wide with a radius of 27, whose translation of 17.5 and 3.25
    // puts it off the pixel grid.
    const Case cases[] = {
        {QRectF(10, 10, 120, 50), 14, QColor(20, 120, 200, 90), Qt::NoPen, {}},
        {QRectF(10.25, 9.5, 80.75, 40.5), 8, QColor(200, 40, 40), QPen(QColor(0, 0, 0, 150), 1), {}},
        {QRectF(0.5, 0.5, 60, 22), 11, QColor(), QPen(QColor(30, 160, 60), 2), {}},
        {QRectF(4, 6, 54, 54), 27, QColor(120, 60, 200, 40), Qt::NoPen, {17.5, 3.25}},
        {QRectF(2.5, 1.5, 200, 75), 14, QColor(20, 160, 90, 120), QPen(QColor(0, 0, 0, 90), 1), {0, 0.5}},
    };
    for (const Case &each : cases) {
        const QImage direct = painted([&](QPainter &painter) {
            painter.translate(each.translation);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(each.outline);
            // A brush made from an invalid colour would still paint, so the missing fill is turned
            // into NoBrush for the reference picture.
            painter.setBrush(each.fill.isValid() ? QBrush(each.fill) : QBrush(Qt::NoBrush));
            painter.drawRoundedRect(each.rect, each.radius, each.radius);
        });
        // The second pass asks for the same box again, so a kept copy has to match as well as the
        // first drawing did.
        for (int time = 0; time < 2; ++time) {
            const QImage cached = painted([&](QPainter &painter) {
                painter.translate(each.translation);
                drawCachedRoundedRect(painter, each.rect, each.radius, each.fill, each.outline);
            });
            // Antialiased edges may round a little differently, so a channel may be off by 2 out
            // of 255 but no more.
            EXPECT_LE(largestDifference(direct, cached), 2) << each.rect.x() << " " << each.rect.y() << " " << time;
        }
        const QImage banded = painted([&](QPainter &painter) {
            painter.translate(each.translation);
            drawBandedRoundedRect(painter, each.rect, each.radius, each.fill, each.outline);
        });
        EXPECT_LE(largestDifference(direct, banded), 2) << each.rect.x() << " " << each.rect.y() << " in bands";
    }
}

TEST(ShapedLineCacheTest, DrawsAsSingleLinePlainDrawTextDoesAndElidesWhatDoesNotFit)
{
    QFont font;
    font.setPixelSize(14);
    // An alignment without a vertical flag means centred vertically, and the reference drawing
    // below adds that flag itself.
    struct Case {
        QString text;
        QRectF box;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {QStringLiteral("Price 48,001.5"), QRectF(5, 5, 200, 30), Qt::AlignLeft},
        {QStringLiteral("Size"), QRectF(5, 5, 200, 30), Qt::AlignRight},
        {QStringLiteral("BTC/USDT"), QRectF(5, 40, 200, 24), Qt::AlignHCenter},
        // Server text is plain text, whatever it looks like.
        {QStringLiteral("<b>bold</b> &amp;"), QRectF(5, 5, 220, 30), Qt::AlignLeft},
        {QStringLiteral("two\nlines"), QRectF(5, 5, 220, 30), Qt::AlignLeft},
        {QStringLiteral("A name far too long for the narrow box it is given"), QRectF(5, 5, 90, 30), Qt::AlignLeft},
        // A row's ticker over its name, the price over its change.
        {QStringLiteral("EURUSD"), QRectF(5, 5, 200, 40), Qt::AlignLeft | Qt::AlignBottom},
        {QStringLiteral("+0.00042"), QRectF(5, 5, 200, 40), Qt::AlignRight | Qt::AlignTop},
    };
    for (const Case &each : cases) {
        const QImage expected = painted([&](QPainter &painter) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            // The reference is shortened to the box width first. The long name in its 90 wide box
            // ends in an ellipsis, while text that fits comes back unchanged.
            const QString shown = QFontMetricsF(font).elidedText(each.text, Qt::ElideRight, each.box.width());
            const Qt::Alignment upright = each.alignment & Qt::AlignVertical_Mask ? Qt::Alignment() : Qt::AlignVCenter;
            // TextSingleLine makes the line break in "two\nlines" count as a space, and drawText
            // reads no markup, so tags and entities appear as typed.
            painter.drawText(each.box, int(each.alignment | upright | Qt::TextSingleLine), shown);
        });
        for (int time = 0; time < 2; ++time) {
            const QImage shaped = painted([&](QPainter &painter) {
                painter.setFont(font);
                painter.setPen(Qt::black);
                drawShapedLine(painter, each.box, each.text, each.alignment);
            });
            // No tolerance here: the glyphs must land on exactly the same pixels, on the first
            // pass and on the repeat.
            EXPECT_EQ(largestDifference(expected, shaped), 0) << each.text.toStdString() << " " << time;
        }
    }
    EXPECT_GT(shapedLinesKept(), 0);
}

// Labels drawn again and again among prices that change every frame stay
// shaped: a churn of thousands of passing values shapes each passing value
// once and never the labels again, and what stops being drawn goes.
TEST(ShapedLineCacheTest, LabelsInUseOutliveAChurnOfPassingValues)
{
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("Sans"), 11));
    const QRectF box(0, 0, 200, 40);
    const QStringList labels{QStringLiteral("Bid"), QStringLiteral("Ask"), QStringLiteral("BTC/USDT")};
    for (const QString &label : labels)
        drawShapedLine(painter, box, label);
    // Taken after the labels have been shaped once, so the difference later counts only what the
    // churn itself caused.
    const qsizetype shapedBefore = shapedLinesShaped();
    constexpr int passing = 20'000;
    for (int value = 0; value < passing; ++value) {
        drawShapedLine(painter, box, QStringLiteral("48,%1.5").arg(value));
        // The labels come back after every 100 passing values, often enough to count as in use. If
        // one were dropped in between, shaping it again would push the count above 20,000.
        if (value % 100 == 0) {
            for (const QString &label : labels)
                drawShapedLine(painter, box, label);
        }
    }
    // Exactly one shaping for each distinct value, and none for the 600 label draws among them.
    EXPECT_EQ(shapedLinesShaped() - shapedBefore, passing);
    // At most 8192 of more than 20,000 shaped lines may still be held, so old values must have
    // been dropped on the way.
    EXPECT_LE(shapedLinesKept(), 2 * 4096);
}

TEST(CachedPictureTest, DrawsAgainOnlyWhenSizeRatioOrLookChange)
{
    CachedPicture picture;
    int draws = 0;
    QColor colour = Qt::red;
    // The target image is new on every call while the picture lives on, so draws counts only the
    // times the callback had to fill the picture again.
    const auto paintAt = [&](QSize size, size_t look) {
        return painted([&](QPainter &painter) {
            picture.paint(painter, size, 1, look, [&](QPainter &onPicture) {
                ++draws;
                onPicture.fillRect(QRect(QPoint(0, 0), size), colour);
            });
        });
    };
    const QImage first = paintAt(QSize(40, 20), 1);
    paintAt(QSize(40, 20), 1);
    EXPECT_EQ(draws, 1);
    // The picture cannot see that the callback would now paint blue. It goes by the look number,
    // so a caller has to change that number whenever the drawing would differ.
    colour = Qt::blue;
    EXPECT_EQ(paintAt(QSize(40, 20), 1), first); // same look: the kept picture
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(paintAt(QSize(40, 20), 2).pixelColor(5, 5), QColor(Qt::blue));
    // One point wider is already a different picture. The draws so far: the first call, look 2,
    // and this size.
    paintAt(QSize(41, 20), 2);
    EXPECT_EQ(draws, 3);
    // Clearing forgets the picture, so the same size and look as before have to be drawn once
    // more.
    picture.clear();
    paintAt(QSize(41, 20), 2);
    EXPECT_EQ(draws, 4);
}

} // namespace
} // namespace tavrin
