#include "app/widgets/chart/number_roll_pieces.h"

#include "support/images_alike.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>


namespace tavrin {
namespace {

QFont numberFont()
{
    QFont font;
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    return font;
}

// A ground of the given size and pixel ratio, painted by `paint` under the
// painter's offset.
template <typename Paint> QImage painted(QSize size, qreal ratio, QPointF offset, Paint &&paint)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0x13243A));
    QPainter painter(&image);
    painter.translate(offset);
    paint(painter);
    return image;
}

// A rolling frame drawn from pictures of its pieces shows what the line
// drawn at once shows: at both alignments, for a part of the line only, at
// a device pixel ratio of two, into a clear picture of the line (a number
// at rest) laid on the ground, and (drawn as is) under an offset of part
// of a device pixel.
TEST(NumberRollPiecesTest, ALineFromPicturesOfItsPiecesShowsAsTheLineDrawnAtOnce)
{
    const TabularText line(numberFont());
    const QColor ink(0xE6, 0xED, 0xF5);
    struct Case {
        const char *name;
        QString text;
        Qt::Alignment alignment;
        qreal ratio;
        QPointF offset;
        QRectF visible;
        bool throughPicture = false;
    };
    const Case cases[] = {
        {"a price, at the end", QStringLiteral("1.10734"), Qt::AlignRight | Qt::AlignVCenter, 1, {}, {}},
        {"a change, at the start", QStringLiteral("-0.07%"), Qt::AlignLeft | Qt::AlignVCenter, 1, {}, {}},
        {"grouped, centred", QStringLiteral("1,234.50"), Qt::AlignHCenter | Qt::AlignVCenter, 1, {}, {}},
        {"its last digits only", QStringLiteral("1.10734"), Qt::AlignRight | Qt::AlignVCenter, 1, {}, QRectF(70, 0, 12, 20)},
        {"twice as many device pixels", QStringLiteral("67,012.5"), Qt::AlignRight | Qt::AlignVCenter, 2, {}, {}},
        {"half a pixel off", QStringLiteral("1.10734"), Qt::AlignRight | Qt::AlignVCenter, 1, QPointF(0.5, 0), {}},
        {"into a clear picture", QStringLiteral("-0.07%"), Qt::AlignRight | Qt::AlignVCenter, 2, {}, {}, true},
    };
    const QRectF box(3, 2, 85, 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NumberRollPieces pieces;
        const QImage fromPieces = painted(QSize(96, 24), c.ratio, c.offset, [&](QPainter &painter) {
            if (!c.throughPicture) {
                pieces.draw(painter, box, line, c.alignment, ink, c.text, c.visible);
                return;
            }
            QImage clear(QSize(96, 24) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            clear.setDevicePixelRatio(c.ratio);
            clear.fill(Qt::transparent);
            QPainter onPicture(&clear);
            pieces.draw(onPicture, box, line, c.alignment, ink, c.text, c.visible);
            onPicture.end();
            painter.drawImage(QPointF(0, 0), clear);
        });
        const QImage atOnce = painted(QSize(96, 24), c.ratio, c.offset, [&](QPainter &painter) {
            painter.setPen(ink);
            line.draw(painter, box, c.alignment, c.text, c.visible);
        });
        EXPECT_TRUE(test::imagesAlike(fromPieces, atOnce));
        EXPECT_NE(fromPieces, painted(QSize(96, 24), c.ratio, c.offset, [](QPainter &) {})) << "something shows";
    }
}

// The frames of a roll show ever new texts of the same pieces at the same
// places: each piece is drawn once at each place, and a roll through the
// same values again draws nothing new; a new ink draws them again.
TEST(NumberRollPiecesTest, ARollDrawsEachPieceOnceAtEachPlace)
{
    const TabularText line(numberFont());
    NumberRollPieces pieces;
    const QRectF box(0, 0, 90, 20);
    const auto roll = [&](const QColor &ink) {
        painted(QSize(96, 24), 1, {}, [&](QPainter &painter) {
            for (int value = 10000; value <= 10734; value += 7)
                pieces.draw(painter, box, line, Qt::AlignRight | Qt::AlignVCenter, ink,
                            QStringLiteral("1.%1").arg(value % 100000, 5, 10, QLatin1Char('0')));
        });
    };
    roll(Qt::white);
    const int first = pieces.picturesDrawn();
    // At most ten digits at each of six places, and the point.
    EXPECT_LE(first, 6 * 10 + 1);
    EXPECT_GT(first, 6);
    roll(Qt::white);
    EXPECT_EQ(pieces.picturesDrawn(), first);
    roll(Qt::green);
    EXPECT_EQ(pieces.picturesDrawn(), 2 * first);
}

// A table's column of figures, or a row of figures in one style, shows the
// same digits at the same places in the same look: what one number drew,
// another finds drawn. Another look (an ink, a height, a pixel ratio) has
// pictures of its own, and what shows stays the line drawn at once.
TEST(NumberRollPiecesTest, NumbersOfOneLookShareThePicturesOfTheirPieces)
{
    const TabularText line(numberFont());
    // An ink no other case draws in: the pictures of its look are this case's.
    const QColor ink(0x21, 0xC8, 0x7A);
    const QString text = QStringLiteral("+1,234.56");
    const auto drawIn = [&](NumberRollPieces &pieces, const QColor &with, qreal height, qreal ratio) {
        return painted(QSize(96, 24), ratio, {}, [&](QPainter &painter) {
            pieces.draw(painter, QRectF(2, 2, 90, height), line, Qt::AlignLeft | Qt::AlignVCenter, with, text);
        });
    };
    NumberRollPieces first;
    drawIn(first, ink, 20, 1);
    EXPECT_GT(first.picturesDrawn(), 6);

    NumberRollPieces second;
    const QImage shown = drawIn(second, ink, 20, 1);
    EXPECT_EQ(second.picturesDrawn(), 0) << "the first number's pictures serve the second";
    const QImage atOnce = painted(QSize(96, 24), 1, {}, [&](QPainter &painter) {
        painter.setPen(ink);
        line.draw(painter, QRectF(2, 2, 90, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
    });
    EXPECT_TRUE(test::imagesAlike(shown, atOnce));

    struct Other {
        const char *name;
        QColor ink;
        qreal height;
        qreal ratio;
    };
    for (const Other &other : {Other{"another ink", QColor(0xF0, 0x4A, 0x5C), 20, 1}, Other{"another height", ink, 18, 1},
                               Other{"another pixel ratio", ink, 20, 2}}) {
        SCOPED_TRACE(other.name);
        NumberRollPieces third;
        drawIn(third, other.ink, other.height, other.ratio);
        EXPECT_EQ(third.picturesDrawn(), first.picturesDrawn());
    }
}

} // namespace
} // namespace tavrin
