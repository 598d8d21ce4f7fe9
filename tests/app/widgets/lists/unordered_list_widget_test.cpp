/*
 * Checks the bulleted list made from texts and the one made from widgets. Both must accept an
 * empty list, and a text that wraps must stay plain text with its bullet level with its first
 * line.
 */
#include "app/widgets/lists/unordered_list_widget.h"

#include "app/widgets/lists/list_bullet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>

namespace tavrin {
namespace {

TEST(UnorderedListWidgetTest, EmptyListsGiveAnEmptyColumn)
{
    // The braces matter: with parentheses this line would declare a function.
    UnorderedListWidget texts{QStringList()};
    UnorderedListWithWidget views{QList<QWidget *>()};
    EXPECT_EQ(texts.layout()->count(), 0);
    EXPECT_EQ(views.layout()->count(), 0);
}

TEST(UnorderedListWidgetTest, AWrappedTextKeepsItsBulletBesideTheFirstLine)
{
    const QString longText = QStringLiteral("<i>Withdrawals</i> stay paused for a day after a password change, and "
                                            "every device signed in with the old password is signed out.");
    UnorderedListWidget list({QStringLiteral("First"), longText});
    list.setAttribute(Qt::WA_DontShowOnScreen);
    // Narrow enough that the long text needs at least three lines.
    list.resize(160, 400);
    list.show();
    const QList<ListBullet *> bullets = list.findChildren<ListBullet *>();
    const QList<QLabel *> labels = list.findChildren<QLabel *>();
    ASSERT_EQ(bullets.size(), 2);
    ASSERT_EQ(labels.size(), 2);
    const QLabel *wrapped = labels.at(1);
    EXPECT_EQ(wrapped->text(), longText);
    EXPECT_EQ(wrapped->textFormat(), Qt::PlainText);
    EXPECT_GE(wrapped->height(), 3 * wrapped->fontMetrics().lineSpacing());
    // Both at the top of their row, side by side, in list order.
    EXPECT_EQ(bullets.at(1)->y(), 0);
    // These positions are relative to the row; only mapTo below puts both rows in the list's own
    // coordinates.
    EXPECT_EQ(wrapped->y(), 0);
    EXPECT_EQ(wrapped->x(), ListBullet::diameter + ListBullet::spaceRight);
    EXPECT_LT(labels.at(0)->mapTo(&list, QPoint()).y(), wrapped->mapTo(&list, QPoint()).y());
}

} // namespace
} // namespace tavrin
