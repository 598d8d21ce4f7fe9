/*
 * Compares quote cards served from kept pictures with the same cards painted directly, pixel by
 * pixel, on small in-memory canvases. Pictures get into the store in two ways: prepare draws them
 * ahead, and paint keeps what it has drawn for a row at rest. They come out through find, which
 * also drops a picture that no longer fits what it is asked for, or through paint, which copies
 * one that does. The counters kept() and copied() tell the tests which way was taken, since a
 * copied card and a painted one look alike by design.
 */
#include "app/modules/market/list/views/quote_card_pictures.h"

#include "app/modules/market/list/views/quote_card_frames.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {
namespace {

// Used both to fill the canvases and as the ground in each scene, so that antialiased edges blend
// with the same colour whether a card is drawn ahead or in place.
const QColor darkGround(0x12, 0x14, 0x18);

// The logo here is the text held by the item, such as "€,$" for two symbols; a loaded logo image
// is handed to the painting calls separately.
MarketListItem row(QString logo = {})
{
    MarketListItem item;
    item.ticker = QStringLiteral("EURUSD");
    item.name = QStringLiteral("Euro / US Dollar");
    item.logo = std::move(logo);
    item.ask = Decimal::parse(QByteArrayView("1.08342"));
    item.bid = Decimal::parse(QByteArrayView("1.08330"));
    item.change = Decimal::parse(QByteArrayView("0.00120"));
    item.percent = Decimal::parse(QByteArrayView("-0.11"));
    item.askTrend = 1;
    return item;
}

QImage canvas(double ratio)
{
    // The size is in device pixels: at ratio 2 the image is 1280 by 960, yet painters still see
    // 640 by 480 units, so one cell rectangle serves both ratios.
    QImage image(QSize(640, 480) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(darkGround);
    return image;
}

// A card drawn ahead on a worker and copied into its cell is the card
// painted in place, for each style and at both pixel ratios; the picture
// stays kept for the next paint.
TEST(QuoteCardPictures, ACardDrawnAheadCopiesAsTheCardPaintedInPlace)
{
    QWidget context;
    const QRect cell(37, 52, 262, 196);
    struct Case {
        const char *name;
        QuoteRowStyle style;
        QString logo;
        double ratio;
    };
    const Case cases[] = {
        {"style 1", QuoteRowStyle::v1, {}, 1},
        {"style 2, two symbols", QuoteRowStyle::v2, QStringLiteral("€,$"), 1},
        {"style 3", QuoteRowStyle::v3, {}, 1},
        {"style 1 at pixel ratio 2", QuoteRowStyle::v1, {}, 2},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const MarketListItem item = row(each.logo);
        const QuoteRowScene scene{each.style, QuoteCardLook::of(&context), darkGround};
        QuoteCardPictures pictures;
        // waitFor runs an event loop until the task is done, so the kept count can be read on the
        // next line. The null image stands for a row without a loaded logo, and the same null
        // image must be given to find later for the picture to fit.
        QCoro::waitFor(pictures.prepare({{item}, {QImage()}, cell.size(), each.ratio, scene}));
        ASSERT_EQ(pictures.kept(), 1);

        QImage inPlace = canvas(each.ratio);
        {
            // The painter lives in its own block so that it has ended before the image is
            // compared.
            QPainter painter(&inPlace);
            painter.setRenderHint(QPainter::Antialiasing);
            QuoteCardFrames frames;
            // A flash made from the very item being painted has seen no price change, so the card
            // is at rest.
            paintQuoteCard(painter, cell, item, QuoteRowFlash(item), 5000, scene, QImage(), frames);
        }
        QImage copied = canvas(each.ratio);
        {
            QPainter painter(&copied);
            const std::optional<QImage> picture =
                pictures.find(painter, cell, item, QuoteRowFlash(item), 5000, scene, QImage());
            ASSERT_TRUE(picture.has_value());
            // The position is in logical units. At ratio 2 the picture has to carry its pixel
            // ratio, or it would be drawn at twice the width and height and the comparison would
            // fail.
            painter.drawImage(cell.topLeft(), *picture);
        }
        EXPECT_EQ(copied, inPlace);
        EXPECT_EQ(pictures.kept(), 1);
    }
}

// A picture stands for its row only while the row would paint the same:
// a changed price, a flash under way, another cell size or scheme, a logo
// loaded since, or a painter off the pixel grid each paint the row anew and
// drop the picture. Over no known ground nothing is drawn ahead.
TEST(QuoteCardPictures, ARowThatWouldPaintOtherwiseIsNotGivenItsPicture)
{
    QWidget context;
    const QuoteRowScene scene{QuoteRowStyle::v1, QuoteCardLook::of(&context), darkGround};
    const QRect cell(0, 0, 262, 196);
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    struct Case {
        const char *name;
        // Receives by reference everything the lookup depends on; each case alters one of these
        // and leaves the rest as prepared, so a refusal can be put down to that one change.
        std::function<void(MarketListItem &, QuoteRowFlash &, QRect &, QuoteRowScene &, QImage &, QTransform &)> change;
    };
    const Case cases[] = {
        {"a new ask", [](MarketListItem &item, QuoteRowFlash &, QRect &, QuoteRowScene &, QImage &, QTransform &) {
             item.ask = Decimal::parse(QByteArrayView("1.08350"));
         }},
        {"a flash under way", [](MarketListItem &item, QuoteRowFlash &flash, QRect &, QuoteRowScene &, QImage &,
                                 QTransform &) {
             // The flash sees the new ask through a copy, while the item itself keeps 1.08342. The
             // price therefore still fits the picture and only the running flash can rule it out.
             MarketListItem moved = item;
             moved.ask = Decimal::parse(QByteArrayView("1.08350"));
             flash.observe(moved, QuoteRowStyle::v1, 5000);
         }},
        {"a wider cell", [](MarketListItem &, QuoteRowFlash &, QRect &cell, QuoteRowScene &, QImage &, QTransform &) {
             cell.setWidth(cell.width() + 20);
         }},
        {"the other scheme's colours", [](MarketListItem &, QuoteRowFlash &, QRect &, QuoteRowScene &scene, QImage &,
                                          QTransform &) { scene.look.onSurface = Qt::black; }},
        {"a logo loaded since", [&logo](MarketListItem &, QuoteRowFlash &, QRect &, QuoteRowScene &, QImage &shown,
                                        QTransform &) { shown = logo; }},
        {"half a pixel off", [](MarketListItem &, QuoteRowFlash &, QRect &, QuoteRowScene &, QImage &,
                                QTransform &transform) { transform.translate(0.5, 0); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Item, store and flash are made anew for each case, because a refused lookup empties the
        // store.
        MarketListItem item = row();
        QuoteCardPictures pictures;
        QCoro::waitFor(pictures.prepare({{item}, {QImage()}, cell.size(), 1, scene}));
        ASSERT_EQ(pictures.kept(), 1);
        QuoteRowFlash flash(item);
        QRect shownCell = cell;
        QuoteRowScene shownScene = scene;
        QImage shownLogo;
        QTransform transform;
        // The change has to come after prepare; made earlier, it would be drawn into the picture,
        // which would then fit.
        each.change(item, flash, shownCell, shownScene, shownLogo, transform);
        QImage target = canvas(1);
        QPainter painter(&target);
        painter.setTransform(transform);
        EXPECT_FALSE(pictures.find(painter, shownCell, item, flash, 5000, shownScene, shownLogo).has_value());
        EXPECT_EQ(pictures.kept(), 0);
    }

    QuoteCardPictures pictures;
    QuoteRowScene noGround = scene;
    // Works on a copy with the ground emptied; the rest of the scene is the one that gave a kept
    // picture in each case above.
    noGround.ground.reset();
    QCoro::waitFor(pictures.prepare({{row()}, {QImage()}, cell.size(), 1, noGround}));
    EXPECT_EQ(pictures.kept(), 0);
}

// The reference for the tests of paint: draws the card with no picture store involved and with
// fresh frames, so nothing kept from an earlier paint can reach it.
QImage paintedInPlace(const QRect &cell, const MarketListItem &item, const QuoteRowScene &scene)
{
    QImage image = canvas(1);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QuoteCardFrames frames;
    paintQuoteCard(painter, cell, item, QuoteRowFlash(item), 5000, scene, QImage(), frames);
    return image;
}

// A card painted at rest is kept: its next paint copies it and looks the
// same. A new price paints and keeps the new card; a flash under way is
// painted in place and its old picture goes.
TEST(QuoteCardPictures, ACardPaintedAtRestIsKeptAndCopiedAtItsNextPaint)
{
    QWidget context;
    const QuoteRowScene scene{QuoteRowStyle::v1, QuoteCardLook::of(&context), darkGround};
    const QRect cell(37, 52, 262, 196);
    QuoteCardPictures pictures;
    QuoteCardFrames frames;
    // Returns true when the card is on the target, whether copied or newly painted. False means
    // that the target was left as it was and the caller has to paint the card itself.
    const auto paint = [&](const MarketListItem &item, const QuoteRowFlash &flash, QImage &target) {
        QPainter painter(&target);
        return pictures.paint(painter, cell, item, flash, 5000, scene, QImage(), frames);
    };

    const MarketListItem item = row();
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        QImage shown = canvas(1);
        ASSERT_TRUE(paint(item, QuoteRowFlash(item), shown));
        EXPECT_EQ(shown, paintedInPlace(cell, item, scene));
        EXPECT_EQ(pictures.kept(), 1);
        // Turn 0 finds nothing kept and paints, so no copy is counted; turn 1 copies, which makes
        // the count 1.
        EXPECT_EQ(pictures.copied(), turn);
    }

    MarketListItem moved = item;
    moved.ask = Decimal::parse(QByteArrayView("1.08350"));
    QImage shown = canvas(1);
    ASSERT_TRUE(paint(moved, QuoteRowFlash(moved), shown));
    EXPECT_EQ(shown, paintedInPlace(cell, moved, scene));
    // Still 1 after the third paint: the card with the new ask was painted and not copied from the
    // old picture.
    EXPECT_EQ(pictures.copied(), 1);

    // Starts from 1.08350 and then observes the item at 1.08342, so the price has just moved back
    // and a flash is under way at the time given to paint.
    QuoteRowFlash flashing(moved);
    flashing.observe(item, QuoteRowStyle::v1, 5000);
    QImage untouched = canvas(1);
    EXPECT_FALSE(paint(item, flashing, untouched));
    EXPECT_EQ(untouched, canvas(1));
    // Zero means that neither the picture of the first price nor that of the second stays behind.
    EXPECT_EQ(pictures.kept(), 0);
}

// The pictures are bounded in bytes; those used longest ago go first, and
// a copy counts as a use.
TEST(QuoteCardPictures, ThePicturesUsedLongestAgoGoFirst)
{
    QWidget context;
    const QuoteRowScene scene{QuoteRowStyle::v1, QuoteCardLook::of(&context), darkGround};
    const QRect cell(0, 0, 262, 196);
    // A card at ratio 1 takes 262 × 196 × 4 = 205408 bytes. The division rounds down, so this many
    // cards stay within the bound and one more goes over it.
    const qsizetype fit = QuoteCardPictures::keptBytesAtMost / (qsizetype(cell.width()) * cell.height() * 4);
    QuoteCardPictures pictures;
    QuoteCardFrames frames;
    QImage target = canvas(1);
    QPainter painter(&target);
    // Each number gives a ticker of its own, T0, T1 and so on, so the cards count as different
    // rows and do not replace one another.
    const auto cardOf = [](qsizetype n) {
        MarketListItem item = row();
        item.ticker = QStringLiteral("T%1").arg(n);
        return item;
    };
    const auto paint = [&](qsizetype n) {
        const MarketListItem item = cardOf(n);
        return pictures.paint(painter, cell, item, QuoteRowFlash(item), 5000, scene, QImage(), frames);
    };
    for (qsizetype n = 0; n < fit; ++n)
        ASSERT_TRUE(paint(n));
    EXPECT_EQ(pictures.kept(), fit);
    ASSERT_TRUE(paint(0)); // card 0 is used again, so card 1 is now the oldest
    // Cards 0 to fit - 1 are already kept, so this is the one too many and forces a picture out.
    ASSERT_TRUE(paint(fit));
    EXPECT_EQ(pictures.kept(), fit);
    // Asks through find and not paint: painting the missing card 1 would keep it again and push
    // out another card before the remaining checks.
    const auto keeps = [&](qsizetype n) {
        const MarketListItem item = cardOf(n);
        return pictures.find(painter, cell, item, QuoteRowFlash(item), 5000, scene, QImage()).has_value();
    };
    EXPECT_TRUE(keeps(0));
    EXPECT_FALSE(keeps(1));
    EXPECT_TRUE(keeps(2));
    EXPECT_TRUE(keeps(fit));
}

} // namespace
} // namespace tavrin::test
