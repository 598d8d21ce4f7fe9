#include "app/modules/trade/history/views/history_record_card.h"
#include "app/modules/trade/history/views/history_record_list.h"
#include "app/widgets/containers/list_empty_widget.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>

namespace tavrin {
namespace {

QList<TradeHistoryItem> records(int count)
{
    QList<TradeHistoryItem> made;
    for (int i = 0; i < count; ++i) {
        TradeHistoryItem item;
        item.id = OrderId(QStringLiteral("C%1").arg(i));
        item.ticker = QStringLiteral("EURUSD");
        item.fullName = QStringLiteral("Euro / US Dollar");
        item.lossProfit = Money(Decimal::fromInt64(i % 3 - 1), Coin::usdt());
        item.closeTime = QDateTime::fromMSecsSinceEpoch(1704067200000 + i * 60000, QTimeZone::utc());
        made << item;
    }
    return made;
}

TEST(HistoryRecordListTest, CollapsedCardsArePaintedRowsOfOneHeightAndTheExpandedOneIsAWidgetInItsPlace)
{
    QStringList tapped;
    HistoryRecordList list([&](const QString &key) { tapped << key; });
    list.resize(420, 600);
    list.show();
    QList<TradeHistoryItem> shown = records(3);
    list.setRecords(shown, std::nullopt, false, false);
    const int row = list.cardRect(0).height();
    ASSERT_GT(row, 0);

    // A next page adds rows: no card widgets, every row one height, 8 px apart.
    shown = records(103);
    list.setRecords(shown, std::nullopt, true, false);
    EXPECT_EQ(list.count(), 103);
    EXPECT_EQ(list.expandedCard(), nullptr);
    EXPECT_EQ(list.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 1) << "the loading ring alone";
    for (const qsizetype at : {qsizetype(1), qsizetype(57), qsizetype(102)})
        EXPECT_EQ(list.cardRect(at), QRect(0, int(at) * (row + 8), 420, row));
    const auto *ring = list.findChild<ListEmptyWidget *>();
    ASSERT_NE(ring, nullptr) << "a loading page shows its ring below the cards";
    EXPECT_EQ(ring->y(), list.cardRect(102).bottom() + 1 + 8);
    EXPECT_EQ(list.sizeHint().height(), ring->geometry().bottom() + 1);

    // The expanded card is a widget in its row's place; the rows below move down by its extra height.
    const QString second = HistoryLogic::recordKey(shown.at(1), 1);
    list.setRecords(shown, second, false, false);
    EXPECT_EQ(list.findChild<ListEmptyWidget *>(), nullptr);
    HistoryRecordCard *card = list.expandedCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->geometry(), list.cardRect(1));
    EXPECT_GT(card->height(), row) << "the details show below the header";
    EXPECT_EQ(list.cardRect(2).top(), card->geometry().bottom() + 1 + 8);
    EXPECT_EQ(list.cardRect(102).top(), 102 * (row + 8) + card->height() - row);

    // Presses find the card under them across the expanded one; the gaps between cards find none.
    for (const qsizetype at : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(60), qsizetype(102)})
        EXPECT_EQ(list.cardAt(list.cardRect(at).center()), at);
    EXPECT_EQ(list.cardAt(QPoint(10, list.cardRect(2).bottom() + 4)), -1);
    QTest::mouseClick(&list, Qt::LeftButton, {}, list.cardRect(2).center());
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(tapped, (QStringList{HistoryLogic::recordKey(shown.at(2), 2), second}));

    // Fewer records: the expanded key no longer names a row.
    list.setRecords(records(1), second, false, true);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.expandedCard(), nullptr);
}

} // namespace
} // namespace tavrin
