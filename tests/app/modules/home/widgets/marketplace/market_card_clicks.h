#pragma once

// The catalogue's cards are painted by one grid widget: a test reaches a
// card's controls through the grid's own geometry and clicks them by
// mouse, as a trader would.

#include "app/modules/home/widgets/marketplace/market_card_grid.h"
#include "app/modules/home/widgets/marketplace/market_scroll_into_view.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {

// The shown grid holding a card of that listing, under root (any window
// when null).
inline MarketCardGrid *gridShowing(const QString &listingId, const QWidget *root = nullptr)
{
    const QList<QWidget *> tops = root ? QList<QWidget *>{const_cast<QWidget *>(root)} : QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        for (MarketCardGrid *grid : top->findChildren<MarketCardGrid *>()) {
            if (grid->isVisible() && grid->indexOf(listingId) >= 0)
                return grid;
        }
    }
    return nullptr;
}

// Scrolls the grid's scroll area until that rectangle of the grid shows.
inline void scrollGridTo(MarketCardGrid *grid, const QRect &box)
{
    marketScrollIntoView(grid, box);
}

// Clicks a point of a listing's card (card coordinates) by mouse.
inline ::testing::AssertionResult clickCardAt(const QString &listingId, QPoint inCard, const QWidget *root = nullptr)
{
    MarketCardGrid *grid = gridShowing(listingId, root);
    if (!grid)
        return ::testing::AssertionFailure() << "no shown card of " << listingId.toStdString();
    const QRect card = grid->cardRect(grid->indexOf(listingId));
    scrollGridTo(grid, card);
    QTest::mouseClick(grid, Qt::LeftButton, {}, card.topLeft() + inCard);
    return ::testing::AssertionSuccess();
}

// Clicks a control of a listing's card by mouse, scrolled into view first.
inline ::testing::AssertionResult clickCard(const QString &listingId, MarketCardPart part, const QWidget *root = nullptr)
{
    MarketCardGrid *grid = gridShowing(listingId, root);
    if (!grid)
        return ::testing::AssertionFailure() << "no shown card of " << listingId.toStdString();
    const QRect box = grid->partRect(listingId, part);
    if (box.isEmpty())
        return ::testing::AssertionFailure() << "the card of " << listingId.toStdString() << " has no such control";
    scrollGridTo(grid, box);
    QTest::mouseMove(grid, box.center());
    QTest::mouseClick(grid, Qt::LeftButton, {}, box.center());
    return ::testing::AssertionSuccess();
}

// Waits by the fixture's own `until` for the card to show, then clicks the
// control as clickCard does.
inline ::testing::AssertionResult clickShownCard(const std::function<bool(const std::function<bool()> &)> &until, const QString &listingId,
                                                 MarketCardPart part, const QWidget *root = nullptr)
{
    if (!until([&] { return gridShowing(listingId, root) != nullptr; }))
        return ::testing::AssertionFailure() << "no card of " << listingId.toStdString() << " shows";
    return clickCard(listingId, part, root);
}

} // namespace tavrin::test
