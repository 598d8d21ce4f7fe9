/*
 * Builds the row menu from three fixed entries and reads its actions back, never opening it on
 * screen. One test compares texts, enabled states and icon pixels with the entries. The other
 * triggers actions directly and pumps the event loop by hand, to pin down when the callback runs
 * and that it dies with the row.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/quote_row_menu.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace tavrin {
namespace {

// Whether the picture has a pixel of about the colour, mostly opaque.
bool drawsIn(const QImage &image, const QColor &color)
{
    // A null icon gives an image of size 0 by 0, so the loops never run and the answer is false.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // For 0x14A9FF, whose red is 20, reds from 14 to 26 pass.
            if (pixel.alpha() >= 160 && std::abs(pixel.red() - color.red()) <= 6 &&
                std::abs(pixel.green() - color.green()) <= 6 && std::abs(pixel.blue() - color.blue()) <= 6)
                return true;
        }
    }
    return false;
}

const QList<QuoteRowMenuEntry> kEntries{
    {QStringLiteral("trade"), QStringLiteral("交易"), true, Icon::klineVerticalSwap, QColor(0x14A9FF)},
    {QStringLiteral("chart"), QStringLiteral("已在行情图中"), false, Icon::klineCheckCircle, QColor(0x95A4B5)},
    {QStringLiteral("favorite"), QStringLiteral("收藏"), true, Icon::quoteMenuStar, QColor(0xE6EDF5)},
};

TEST(QuoteRowMenuTest, EntriesShowTheirTranslatedTextsAndSignsBetweenDividers)
{
    QWidget row;
    QMenu *menu = buildRowMenu(&row, kEntries, [](const QString &) {}, 36);
    const QList<QAction *> actions = menu->actions();
    // Three entries and two dividers make five; the assert stops the test before the indexing
    // below could run past the end.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[3]->isSeparator());
    for (int i = 0; i < kEntries.size(); ++i) {
        const QuoteRowMenuEntry &entry = kEntries[i];
        // Dividers take the odd places, so entries 0, 1 and 2 are actions 0, 2 and 4.
        const QAction *action = actions[i * 2];
        EXPECT_EQ(action->text(), fullDesktopText(entry.text));
        EXPECT_EQ(action->isEnabled(), entry.enabled) << entry.value.toStdString();
        // A disabled entry keeps its sign in its own (muted) colour.
        const QIcon::Mode mode = entry.enabled ? QIcon::Normal : QIcon::Disabled;
        const QImage picture = action->icon().pixmap(QSize(16, 16), 1.0, mode).toImage();
        EXPECT_TRUE(drawsIn(picture, entry.iconColor)) << entry.value.toStdString();
    }
    EXPECT_EQ(menu->parent(), &row);
    EXPECT_TRUE(menu->testAttribute(Qt::WA_DeleteOnClose));
}

TEST(QuoteRowMenuTest, AChoiceRunsAfterTheMenuAndOnlyWhileTheRowLives)
{
    QStringList chosen;
    // On the heap, because the test deletes the row while a choice is still pending.
    auto *row = new QWidget;
    QMenu *menu = buildRowMenu(row, kEntries, [&chosen](const QString &value) { chosen.append(value); });
    menu->actions()[4]->trigger();
    EXPECT_TRUE(chosen.isEmpty()) << "not inside the menu's own signal";
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen, QStringList{QStringLiteral("favorite")});

    // QPointer turns null when the menu is destroyed, so it can be checked after the row is
    // deleted.
    QPointer<QMenu> second = buildRowMenu(row, kEntries, [&chosen](const QString &value) { chosen.append(value); });
    second->actions()[0]->trigger();
    delete row;
    EXPECT_TRUE(second.isNull()) << "the menu went with its row";
    QCoreApplication::processEvents();
    // Had the pending choice run, "trade" would follow "favorite" here.
    EXPECT_EQ(chosen, QStringList{QStringLiteral("favorite")}) << "the row is gone";
}

} // namespace
} // namespace tavrin
