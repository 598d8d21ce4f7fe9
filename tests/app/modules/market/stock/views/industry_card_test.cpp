/*
 * Lays the industry card out in real windows of several widths and checks how its board names fit.
 * Both tests put a card built from the same ten boards into a column layout, let the event loop
 * settle, then find the name labels by their object name and measure them. The first looks at
 * cutting and containment in the wide and narrow forms, the second at the room a short name gets
 * in a narrow tile.
 */
#include "app/modules/market/stock/views/industry_card.h"

#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QApplication>
#include <QFontMetrics>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The ten names mix short ones with ones too long for a tile, and both tests rely on that mix. The
// sign cycles through 1, -1 and 0, so rising, falling and unchanged boards are all present.
QList<IndustryCardState> boards()
{
    const char *names[] = {"Technology Hardware & Equipment", "Banks", "Pharmaceuticals, Biotechnology & Life Sciences",
                           "Energy", "Semiconductors & Semiconductor Equipment", "Utilities", "Consumer Discretionary Distribution",
                           "Materials", "Telecommunication Services", "Real Estate Management & Development"};
    QList<IndustryCardState> result;
    int sign = 1;
    for (const char *name : names) {
        result.append({QString::fromUtf8(name), {}, Decimal::fromInt64(sign), {}});
        sign = sign == 1 ? -1 : sign + 1;
    }
    return result;
}

// Every board name on the card, at each width it is laid out in, is shown
// whole or cut with an ellipsis inside its own label, never through a
// glyph at the tile's edge.
TEST(IndustryCardTest, ANameThatDoesNotFitEndsWithAnEllipsisAtEveryWidth)
{
    struct Case {
        int width;
        bool wide;
        int tiles;
        int maxLines;
    };
    const Case cases[] = {
        {430, false, 10, 1},
        {600, false, 10, 1},
        {1280, true, 9, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        // Adding the card to the layout makes it a child of the window, which deletes it at the
        // end of the pass.
        auto *card = new IndustryCard(boards());
        column->addWidget(card);
        column->addStretch();
        window.resize(c.width, 900);
        window.show();
        // Layout work arrives as posted events, and handling one can post another, so a single
        // turn may not be enough.
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        EXPECT_EQ(card->isWide(), c.wide);
        EXPECT_EQ(card->tileCount(), c.tiles);
        const QList<ElidedTextLabel *> names =
            card->findChildren<ElidedTextLabel *>(QStringLiteral("industryName"));
        // The wide form has one name more than it has tiles: nine tiles and the hero make up the
        // ten boards.
        ASSERT_EQ(names.size(), c.wide ? c.tiles + 1 : c.tiles);
        int cut = 0;
        for (const ElidedTextLabel *name : names) {
            SCOPED_TRACE(name->text().toStdString());
            const QStringList lines = name->shownLines();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_LE(lines.size(), c.maxLines);
            // Wrapped lines are joined with a space because a break between words swallows the
            // space there; a name wrapped but not cut then equals its full text.
            const QString shown = lines.join(u' ');
            const bool whole = shown == name->text();
            EXPECT_TRUE(whole || shown.endsWith(u'…')) << shown.toStdString();
            cut += whole ? 0 : 1;
            const QFontMetrics metrics(name->textFont());
            for (const QString &line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), name->width()) << line.toStdString();
            // The label stays inside its tile.
            const QRect inTile(name->mapTo(name->parentWidget(), QPoint(0, 0)), name->size());
            EXPECT_TRUE(name->parentWidget()->rect().contains(inTile));
        }
        // Without at least one cut name the ellipsis check above would pass without testing
        // anything.
        EXPECT_GT(cut, 0) << "the long names do not all fit their tiles";
    }
}

// In the compact face's width the boards flow as tall tiles, two a row:
// a short name has the tile's width and shows whole beside no figure.
TEST(IndustryCardTest, ANarrowTileGivesItsNameTheTilesWidth)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // The side margins leave the card 393 - 64 = 329 pixels.
    column->setContentsMargins(32, 0, 32, 0);
    auto *card = new IndustryCard(boards());
    column->addWidget(card);
    column->addStretch();
    window.resize(393, 900);
    window.show();
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
    ASSERT_FALSE(card->isWide());
    int shortNames = 0;
    for (const ElidedTextLabel *name : card->findChildren<ElidedTextLabel *>(QStringLiteral("industryName"))) {
        if (name->text().size() > 10)
            continue;
        SCOPED_TRACE(name->text().toStdString());
        ++shortNames;
        EXPECT_EQ(name->shownLines().join(u' '), name->text());
        EXPECT_GE(name->width(), name->parentWidget()->width() / 2) << "the name shares its row with the figures";
    }
    // Banks, Energy, Utilities and Materials have at most ten characters. The count also proves
    // that the loop did not skip every label.
    EXPECT_EQ(shortNames, 4);
}

} // namespace
} // namespace tavrin
