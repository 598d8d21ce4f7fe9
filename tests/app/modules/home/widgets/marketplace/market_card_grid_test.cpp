#include "app/modules/home/widgets/marketplace/market_card_grid.h"

#include "app/modules/home/widgets/marketplace/market_card_clicks.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QuantMarketplaceModel listing(const QString &id, bool sample = false)
{
    QuantMarketplaceModel model;
    model.id = id;
    model.title = QStringLiteral("Title ") + id;
    model.author = QStringLiteral("Author");
    model.summary = QStringLiteral("A summary long enough to wrap over more than one line of the card's body");
    model.status = QStringLiteral("已上架");
    model.sample = sample;
    return model;
}

// A grid of seven cards in a scroll area that shows about two rows; each
// press is written down as "part:id".
class MarketCardGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto note = [this](const char *part) { return [this, part](const QString &id) { pressed << QLatin1String(part) + u':' + id; }; };
        grid = new MarketCardGrid({.toggleFavorite = note("favorite"), .showDetails = note("details"), .acquire = note("acquire"),
                                   .openModel = note("model")});
        QList<MarketModelCard> cards;
        for (int i = 0; i < 7; ++i)
            cards << MarketModelCard(listing(QStringLiteral("m%1").arg(i), i == 0), i == 1);
        grid->setCards(cards);
        area.setWidget(grid);
        area.setWidgetResizable(true);
        area.resize(960, 520);
        area.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    QScrollArea area;
    MarketCardGrid *grid = nullptr;
    QStringList pressed;
};

TEST_F(MarketCardGridTest, AControlAnswersAClickOnItOnlyAndAReleaseElsewhereCancelsThePress)
{
    ASSERT_TRUE(test::clickCard(QStringLiteral("m2"), MarketCardPart::details, &area));
    ASSERT_TRUE(test::clickCard(QStringLiteral("m2"), MarketCardPart::acquire, &area));
    ASSERT_TRUE(test::clickCard(QStringLiteral("m1"), MarketCardPart::favorite, &area));
    // The sample's title opens its model; another card's title is text.
    ASSERT_TRUE(test::clickCard(QStringLiteral("m0"), MarketCardPart::model, &area));
    ASSERT_TRUE(test::clickCardAt(QStringLiteral("m3"), QPoint(90, 50), &area));
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("details:m2"), QStringLiteral("acquire:m2"), QStringLiteral("favorite:m1"),
                                    QStringLiteral("model:m0")}));

    // Pressed on one control, released on another: nothing.
    pressed.clear();
    const QRect details = grid->partRect(QStringLiteral("m2"), MarketCardPart::details);
    const QRect acquire = grid->partRect(QStringLiteral("m2"), MarketCardPart::acquire);
    QTest::mousePress(grid, Qt::LeftButton, {}, details.center());
    QTest::mouseRelease(grid, Qt::LeftButton, {}, acquire.center());
    EXPECT_TRUE(pressed.isEmpty());

    // A card below the fold is scrolled into view and pressed there.
    ASSERT_TRUE(test::clickCard(QStringLiteral("m6"), MarketCardPart::acquire, &area));
    EXPECT_EQ(pressed, QStringList{QStringLiteral("acquire:m6")});
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
}

TEST_F(MarketCardGridTest, TabMovesThroughEachCardsThreeControlsAndSpacePressesTheFocusedOne)
{
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    using Focus = std::optional<std::pair<QString, MarketCardPart>>;
    EXPECT_EQ(grid->focusedPart(), Focus(std::pair{QStringLiteral("m0"), MarketCardPart::favorite}));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->focusedPart(), Focus(std::pair{QStringLiteral("m1"), MarketCardPart::details}));
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::keyClick(grid, Qt::Key_Backtab);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(pressed, (QStringList{QStringLiteral("details:m1"), QStringLiteral("favorite:m1")}));

    // Card after card to the last one's last control, scrolled into view.
    for (int i = 0; i < 17; ++i)
        QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->focusedPart(), Focus(std::pair{QStringLiteral("m6"), MarketCardPart::acquire}));
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
}

TEST_F(MarketCardGridTest, AssistiveToolsSeeEachCardWithItsThreeButtonsAndCanPressThem)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 7);
    QAccessibleInterface *card = list->child(2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("Title m2"));
    EXPECT_EQ(list->indexOfChild(card), 2);
    ASSERT_EQ(card->childCount(), 3);
    QAccessibleInterface *acquire = card->child(2);
    EXPECT_EQ(acquire->role(), QAccessible::Button);
    EXPECT_EQ(acquire->text(QAccessible::Name), grid->look().acquireText);
    EXPECT_EQ(acquire->rect(), QRect(grid->mapToGlobal(grid->partRect(QStringLiteral("m2"), MarketCardPart::acquire).topLeft()),
                                     grid->partRect(QStringLiteral("m2"), MarketCardPart::acquire).size()));
    // The favourite is named by what it does now.
    EXPECT_EQ(list->child(1)->child(0)->text(QAccessible::Name), grid->look().unfavoriteTip);
    EXPECT_EQ(card->child(0)->text(QAccessible::Name), grid->look().favoriteTip);
    ASSERT_NE(acquire->actionInterface(), nullptr);
    acquire->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, QStringList{QStringLiteral("acquire:m2")});

    // Fewer cards: the gone card's interface is no longer valid.
    grid->setCards({MarketModelCard(listing(QStringLiteral("m0")), false)});
    EXPECT_EQ(list->childCount(), 1);
    EXPECT_FALSE(card->isValid());
}

} // namespace
} // namespace tavrin
