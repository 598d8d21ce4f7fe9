/*
 * Checks how held positions and orders become rows of display text, and how typed close quantities
 * are parsed. Two helpers build the decimals and orders that the tests feed to the static
 * functions of Rows, whose cells are compared as exact strings. A Formed object is also driven
 * through a sequence of calls, where each result depends on the row kept from earlier ones. Absent
 * values are null pointers in the case tables, empty optionals in the calls and a dash in the
 * cells.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Rows = QuantMonitorPositionRows;

// Null gives an empty optional, so a case table can write nullptr for a missing input or a refused
// result.
std::optional<Decimal> positionDecimal(const char *text)
{
    if (!text)
        return std::nullopt;
    return Decimal::parse(QByteArrayView(text));
}

// Each order gets the id O7, which the expected row key ends in; a test that needs two distinct
// ids must overwrite one. A null total leaves totalAmount as the item was constructed.
OrderItemDTO heldOrder(const char *ticker, qint64 side, const char *qty, const char *price, std::optional<qint64> precision,
                  const char *total)
{
    OrderItemDTO item;
    item.orderId = OrderId(u"O7"_s);
    item.ticker = QString::fromUtf8(ticker);
    item.orderSide = WireEnum<OrderSideEnum>(side);
    item.qty = Quantity::parse(QString::fromUtf8(qty));
    item.price = Price::parse(QString::fromUtf8(price));
    item.pricePrecision = precision;
    // The parse result is dereferenced unchecked, so a total that is not null must be a valid
    // decimal.
    if (total)
        item.totalAmount = Money(*positionDecimal(total), Coin());
    return item;
}

TEST(QuantMonitorPositionRows, NumbersSignedAmountsAndTimes)
{
    EXPECT_EQ(Rows::number(std::nullopt), u"—"_s);
    EXPECT_EQ(Rows::number(positionDecimal("1.23456")), u"1.23456"_s);
    EXPECT_EQ(Rows::number(positionDecimal("1.23456"), 2), u"1.23"_s);
    EXPECT_EQ(Rows::number(positionDecimal("1.23456"), 12), u"1.23456000"_s); // clamped to 8 places
    EXPECT_EQ(Rows::number(positionDecimal("2.5"), -3), u"3"_s);                // clamped to 0, half away from zero
    EXPECT_EQ(Rows::signedAmount(*positionDecimal("-3.456")), u"-3.46"_s);
    // Zero takes no sign but still shows two places.
    EXPECT_EQ(Rows::signedAmount(*positionDecimal("0")), u"0.00"_s);
    EXPECT_EQ(Rows::signedAmount(*positionDecimal("12.5")), u"+12.50"_s);
    EXPECT_EQ(Rows::time(std::nullopt), u"—"_s);
    // The milliseconds are built from a local date and time, so the expected text does not depend
    // on the machine's time zone.
    EXPECT_EQ(Rows::time(QDateTime(QDate(2026, 3, 2), QTime(7, 8, 9)).toMSecsSinceEpoch()), u"07:08:09"_s);
}

TEST(QuantMonitorPositionRows, PositionRowsByProfitAndCost)
{
    // The ratio is profit over total: 12.5 of 1000 gives +1.25%. A zero or missing total leaves
    // only the ratio as a dash, while a missing profit turns both cells into dashes.
    struct Case {
        const char *floating;
        const char *total;
        QString profit;
        QString ratio;
    } cases[] = {{"-3.456", "100", u"-3.46 USDT"_s, u"-3.46%"_s},
                 {"0", "100", u"0.00 USDT"_s, u"0.00%"_s},
                 {"12.5", "1000", u"+12.50 USDT"_s, u"+1.25%"_s},
                 {"12.5", "0", u"+12.50 USDT"_s, u"—"_s},
                 {"12.5", nullptr, u"+12.50 USDT"_s, u"—"_s},
                 {nullptr, "100", u"—"_s, u"—"_s}};
    for (const Case &c : cases) {
        // The price 65000.125 at precision 2 rounds half away from zero to 65000.13.
        const Rows::Row row = Rows::position(heldOrder("BTCUSDT", 1, "2", "65000.125", 2, c.total), positionDecimal(c.floating), u"USDT"_s);
        EXPECT_EQ(row.cells, (QStringList{u"BTCUSDT"_s, u"多"_s, u"2"_s, u"65000.13"_s, c.profit, c.ratio, u"持仓中"_s}))
            << (c.floating ? c.floating : "none");
        EXPECT_EQ(row.key, u"quant-monitor-position-O7"_s);
        // The row keeps the unrounded profit, -3.456 where the cell shows -3.46.
        EXPECT_EQ(row.pnl, positionDecimal(c.floating));
    }
    EXPECT_EQ(Rows::position(heldOrder("X", 0, "1", "1", std::nullopt, nullptr), std::nullopt, u"USD"_s).cells[1], u"空"_s);
    // A side other than 0 or 1 shows a dash instead of failing.
    EXPECT_EQ(Rows::position(heldOrder("X", 5, "1", "1", std::nullopt, nullptr), std::nullopt, u"USD"_s).cells[1], u"—"_s);
}

TEST(QuantMonitorPositionRows, OrderRowsByState)
{
    QuantMonitorOrder closed;
    closed.state = QuantMonitorOrderState::closed;
    closed.item = heldOrder("EURUSD", 0, "3", "1.08", 4, nullptr);
    // The closed quantity 1 differs from the ordered 3, so the row shows which one it took. The
    // close price 1.09125 becomes 1.0913 at the order's precision of 4.
    closed.item.closeQty = Quantity::parse(u"1");
    closed.item.closePrice = Price::parse(u"1.09125");
    closed.confirmedAt = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)).toMSecsSinceEpoch();
    EXPECT_EQ(Rows::order(closed).cells,
              (QStringList{u"10:00:00"_s, u"EURUSD"_s, u"空"_s, u"1"_s, u"1.0800"_s, u"1.0913"_s, u"已平仓"_s}));
    // The copy still carries the close quantity and price, yet its row shows 3 and a dash: the
    // state picks the cells, not the presence of the fields.
    QuantMonitorOrder pending = closed;
    pending.state = QuantMonitorOrderState::pending;
    EXPECT_EQ(Rows::order(pending).cells.mid(3), (QStringList{u"3"_s, u"1.0800"_s, u"—"_s, u"待成交"_s}));
    QuantMonitorOrder holding = closed;
    holding.state = QuantMonitorOrderState::holding;
    // A holding order repeats its entry price in the column where a closed one shows its close
    // price.
    EXPECT_EQ(Rows::order(holding).cells.mid(3), (QStringList{u"3"_s, u"1.0800"_s, u"1.0800"_s, u"持仓中"_s}));
    EXPECT_TRUE(Rows::order(holding).key.startsWith(u"quant-monitor-order-"_s));
}

TEST(QuantMonitorPositionRows, FormedRowsFollowTheirProfitTheListAndTheLabel)
{
    OrderItemDTO first = heldOrder("BTCUSDT", 1, "2", "100", 2, "200");
    OrderItemDTO second = heldOrder("ETHUSDT", 0, "3", "50", 2, "150");
    second.orderId = OrderId(u"O8"_s);
    QList<OrderItemDTO> held{first, second};
    Rows::Formed formed;
    // The lambda captures formed by reference, so the calls below share its kept rows and their
    // order matters. Cell 4 is the profit.
    const auto profitCell = [&](const QList<OrderItemDTO> &list, qsizetype index, const char *floating,
                                const QString &label) {
        return formed.position(list, index, positionDecimal(floating), label).cells[4];
    };
    EXPECT_EQ(profitCell(held, 0, "1", u"USDT"_s), u"+1.00 USDT"_s);
    EXPECT_EQ(profitCell(held, 1, "-2", u"USDT"_s), u"-2.00 USDT"_s);
    // A new profit forms its row again; a profit back to none too.
    EXPECT_EQ(profitCell(held, 0, "1.5", u"USDT"_s), u"+1.50 USDT"_s);
    EXPECT_EQ(profitCell(held, 1, nullptr, u"USDT"_s), u"—"_s);
    // Another account's label forms every row again.
    EXPECT_EQ(profitCell(held, 0, "1.5", u"USD"_s), u"+1.50 USD"_s);
    // A load's new list with other orders at the same places: its rows are
    // its own, whatever the profit.
    QList<OrderItemDTO> loaded{heldOrder("SOLUSDT", 1, "4", "10", 2, "40"), second};
    // Index, profit and label equal those of the call before, and the new order has the same id
    // O7; only the list differs. The ticker is read because the profit cell would look the same
    // for a stale row.
    EXPECT_EQ(formed.position(loaded, 0, positionDecimal("1.5"), u"USD"_s).cells[0], u"SOLUSDT"_s);
    // Each row is the row formed alone.
    for (qsizetype i = 0; i < loaded.size(); ++i) {
        const Rows::Row alone = Rows::position(loaded[i], positionDecimal("3"), u"USD"_s);
        const Rows::Row &kept = formed.position(loaded, i, positionDecimal("3"), u"USD"_s);
        EXPECT_EQ(kept.cells, alone.cells);
        EXPECT_EQ(kept.key, alone.key);
        EXPECT_EQ(kept.pnl, alone.pnl);
    }
}

TEST(QuantMonitorPositionRows, CloseQuantityTakesSeparatorsAndRefusesTheRest)
{
    const std::optional<Decimal> holding = positionDecimal("2000");
    // The held 2000 is itself accepted as the upper limit, and 2000.01 is refused. Zero, either
    // sign, exponents and malformed or empty text give no quantity.
    struct Case {
        const char *typed;
        const char *expected;
    } cases[] = {{"1,000.5", "1000.5"}, {"2000", "2000"}, {"0.5", "0.5"}, {"2000.01", nullptr}, {"0", nullptr},
                 {"-1", nullptr},        {"+1", nullptr},  {"1e3", nullptr}, {"abc", nullptr},    {"", nullptr},
                 {"1.2.3", nullptr}};
    for (const Case &c : cases)
        EXPECT_EQ(Rows::closeQuantity(QString::fromUtf8(c.typed), holding), positionDecimal(c.expected)) << c.typed;
    // Without a known holding there is no limit to check against, so even a valid 1 is refused.
    EXPECT_EQ(Rows::closeQuantity(u"1"_s, std::nullopt), std::nullopt);
}

} // namespace
} // namespace tavrin
