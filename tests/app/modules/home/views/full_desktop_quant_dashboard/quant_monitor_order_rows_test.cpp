/*
 * Checks the text cells that one order turns into in the monitor's table: time, ticker, direction,
 * price, quantity and state. Orders come from one helper with fixed values, so a case differs only
 * in state, times and side.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_order_rows.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using State = QuantMonitorOrderState;

// Built from local date and time, so the expected clock texts hold in any time zone.
const qint64 open = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)).toMSecsSinceEpoch();
const qint64 close = QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)).toMSecsSinceEpoch();
// The 999 milliseconds show that seconds are cut, not rounded: the cell reads 11:00:01.
const qint64 confirmed = QDateTime(QDate(2026, 3, 2), QTime(11, 0, 1, 999)).toMSecsSinceEpoch();

QuantMonitorOrder order(State state, std::optional<qint64> confirmedAt, std::optional<qint64> closedAt, qint64 side)
{
    QuantMonitorOrder made;
    made.state = state;
    made.confirmedAt = confirmedAt;
    made.item.ticker = u"BTCUSDT"_s;
    made.item.orderSide = WireEnum<OrderSideEnum>(side);
    made.item.price = Price::parse(u"65000.5");
    // The two quantities differ so that the cell tells which was used: 1 for a closed order, 3
    // otherwise.
    made.item.qty = Quantity::parse(u"3");
    made.item.closeQty = Quantity::parse(u"1");
    made.item.gmtOpen = open;
    made.item.gmtClose = closedAt;
    return made;
}

// The state picks the time: a pending order shows its open time although a close time is set. Side
// 1 reads "多"; 0 and 7 read "空".
TEST(QuantMonitorOrderRows, TimeDirectionQuantityAndStateByCase)
{
    struct Case {
        const char *name;
        QuantMonitorOrder order;
        QStringList cells;
    } cases[] = {
        {"confirmed entry", order(State::holding, confirmed, std::nullopt, 1),
         {u"11:00:01"_s, u"BTCUSDT"_s, u"多"_s, u"65000.5"_s, u"3"_s, u"开仓已确认"_s}},
        {"closed, close time", order(State::closed, std::nullopt, close, 0),
         {u"10:15:30"_s, u"BTCUSDT"_s, u"空"_s, u"65000.5"_s, u"1"_s, u"平仓已确认"_s}},
        // Without a confirmation or close time a closed order shows its open time.
        {"closed, no close time", order(State::closed, std::nullopt, std::nullopt, 1),
         {u"09:05:07"_s, u"BTCUSDT"_s, u"多"_s, u"65000.5"_s, u"1"_s, u"平仓已确认"_s}},
        {"pending, other side value", order(State::pending, std::nullopt, close, 7),
         {u"09:05:07"_s, u"BTCUSDT"_s, u"空"_s, u"65000.5"_s, u"3"_s, u"挂单中"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quantMonitorOrderRow(c.order), c.cells) << c.name;

    // Missing values become dashes, while direction and state still get their default texts.
    QuantMonitorOrder empty;
    EXPECT_EQ(quantMonitorOrderRow(empty), (QStringList{u"—"_s, u"—"_s, u"空"_s, u"—"_s, u"—"_s, u"开仓已确认"_s}));
    EXPECT_EQ(quantMonitorOrderColumns().size(), 6);
}

} // namespace
} // namespace tavrin
