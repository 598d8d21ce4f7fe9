/*
 * Compares the cells of positionRowCells with expected text, tone and flag, and pins the price
 * format and the labels, weights and alignment from positionTableColumns. The row tests start from
 * holding(), a complete buy row, and overwrite just the fields under test. Cells and columns are
 * addressed by index, so adding or moving one shifts the expectations here too.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_row_cells.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_table_columns.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Tone = PositionTone;

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

PositionRowInputs holding(bool position)
{
    PositionRowInputs row;
    row.position = position;
    row.openOrder = !position;
    row.order.ticker = u"EURUSD"_s;
    row.order.tickerName = u"EUR/USD"_s;
    row.order.orderSide = OrderSideEnum::buy;
    row.order.qty = Quantity(dec("2"));
    row.order.price = Price(dec("1.082"));
    row.order.totalAmount = Money(dec("2.164"), Coin());
    row.order.pricePrecision = 5;
    return row;
}

// The profit and amount column (the eighth), the live price (the
// seventh) and the direction (the third) under their inputs.
TEST(PositionRowCellsTest, ProfitPriceAndDirectionCells)
{
    struct Case {
        const char *name;
        bool position;
        std::optional<Decimal> profit;
        std::optional<Decimal> liveProfit;
        std::optional<Decimal> livePrice;
        std::optional<qint64> precision;
        std::optional<qint64> side;
        PositionCell direction;
        PositionCell price;
        PositionCell amount;
    };
    const QString buy = fullDesktopText(u"买入"_s);
    const QString sell = fullDesktopText(u"卖出"_s);
    // Side 1 reads as buy and 0 as sell. The live price 1.0825 at precision 5 is padded to
    // 1.08250, 1.08256 at 2 becomes 1.08, and a precision of 12 gives just eight decimals. The
    // flag closing the price and amount cells is set for positions and unset for pending orders,
    // even for the one with a live price.
    const Case cases[] = {
        {"pending order without profit shows its amount", false, {}, {}, {}, 5, 1, {buy, Tone::gain}, {u"—"_s},
         {u"2.164"_s}},
        {"a profit of exactly zero is a gain", true, dec("0"), {}, dec("1.0825"), 5, 1, {buy, Tone::gain},
         {u"1.08250"_s, Tone::text, true}, {u"0"_s, Tone::gain, true}},
        {"the pushed profit wins over the loaded one", true, dec("5"), dec("-0.5"), dec("1.08256"), 2, 0,
         {sell, Tone::loss}, {u"1.08"_s, Tone::text, true}, {u"-0.5"_s, Tone::loss, true}},
        {"no side is a dash in the loss colour", true, {}, {}, dec("3"), 12, std::nullopt, {u"—"_s, Tone::loss},
         {u"3.00000000"_s, Tone::text, true}, {u"2.164"_s, Tone::text, true}},
        {"no precision shows two decimals", false, {}, {}, dec("1.005"), std::nullopt, 1, {buy, Tone::gain},
         {u"1.01"_s}, {u"2.164"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PositionRowInputs row = holding(c.position);
        row.order.profit = moneyOf(c.profit, Coin());
        // Empty optionals are assigned as well, replacing the precision 5 and the buy side from
        // holding(), so those cases test a value that is absent.
        row.order.pricePrecision = c.precision;
        row.order.orderSide = wireEnumOf<OrderSideEnum>(c.side);
        row.liveProfit = moneyOf(c.liveProfit, Coin());
        row.livePrice = c.livePrice;
        const QList<PositionCell> cells = positionRowCells(row);
        // A wrong count stops the test before the indexes below read past the end. A position also
        // has eleven cells although its tab has twelve columns: the last one, 操作, gets none.
        ASSERT_EQ(cells.size(), 11);
        EXPECT_EQ(cells[2], c.direction);
        EXPECT_EQ(cells[6], c.price);
        EXPECT_EQ(cells[7], c.amount);
    }
}

TEST(PositionRowCellsTest, FillRowsReadCloseFiguresFirst)
{
    PositionRowInputs row = holding(false);
    row.openOrder = false;
    row.history = true;
    // The quantity 2 from holding() stays set, so the expected 1.5 shows that the close quantity
    // is preferred. Both prices appear unpadded, 1.082 and 1.09, despite the precision of 5.
    row.order.closeQty = Quantity(dec("1.5"));
    row.order.closePrice = Price(dec("1.09"));
    row.order.fee = Money(dec("0.1"), Coin());
    row.order.profit = Money(dec("-1"), Coin());
    // Without an offset the string is read as local time, matching the local time expected in the
    // last cell.
    row.order.gmtOpen = QDateTime::fromString(u"2024-03-05T07:08:00"_s, Qt::ISODate).toMSecsSinceEpoch();
    QStringList texts;
    for (const PositionCell &cell : positionRowCells(row))
        texts.append(cell.text);
    EXPECT_EQ(texts, (QStringList{u"EURUSD"_s, u"EUR/USD"_s, fullDesktopText(u"买入"_s), u"1.5"_s, u"1.082"_s,
                                  u"1.09"_s, u"2.164"_s, u"-1"_s, u"0.1"_s, u"03-05 07:08"_s}));
    EXPECT_EQ(positionRowCells(row)[7].tone, Tone::loss);
}

TEST(PositionRowCellsTest, PositionPriceFormat)
{
    EXPECT_EQ(formatPositionPrice(std::nullopt, 2), u"--"_s);
    EXPECT_EQ(formatPositionPrice(dec("1.5"), std::nullopt), u"1.5"_s);
    EXPECT_EQ(formatPositionPrice(dec("1.005"), 2), u"1.01"_s);
    // Halves round away from zero on both sides: 1.005 gives 1.01 and -1.005 gives -1.01.
    EXPECT_EQ(formatPositionPrice(dec("-1.005"), 2), u"-1.01"_s);
    EXPECT_EQ(formatPositionPrice(dec("7"), 3), u"7.000"_s);
    EXPECT_EQ(positionTime(std::nullopt), u"—"_s);
}

TEST(PositionTableColumnsTest, LabelsAndWeightsByTab)
{
    const auto labels = [](const QString &tab, bool margin) {
        QStringList out;
        for (const PositionTableColumn &column : positionTableColumns(tab, margin))
            out.append(column.label);
        return out;
    };
    EXPECT_EQ(labels(PositionsPanelTabs::positions, true),
              (QStringList{u"代码"_s, u"名称"_s, u"方向"_s, u"数量"_s, u"成交额"_s, u"成本价"_s, u"现价"_s,
                           u"盈亏 / 金额"_s, u"止损"_s, u"止盈"_s, u"时间"_s, u"操作"_s}));
    EXPECT_EQ(labels(PositionsPanelTabs::openOrders, true),
              (QStringList{u"代码"_s, u"名称"_s, u"方向"_s, u"委托量"_s, u"成交量"_s, u"委托价"_s, u"现价"_s,
                           u"委托额"_s, u"止损"_s, u"止盈"_s, u"时间"_s}));
    // Ten columns, one for each of the ten cells of a fill row.
    EXPECT_EQ(labels(PositionsPanelTabs::todayFills, false).size(), 10);
    const QList<PositionTableColumn> positions = positionTableColumns(PositionsPanelTabs::positions, false);
    EXPECT_EQ(positions[4].label, u"成交量"_s);
    // One weight per column is needed, as the loop indexes this list up to the number of columns.
    const QList<int> weights{10, 16, 6, 9, 9, 9, 9, 9, 9, 9, 9, 12};
    for (qsizetype i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i].weight, weights[i]) << i;
        EXPECT_EQ(positions[i].alignEnd, i >= 3) << i;
    }
    EXPECT_EQ(positionTableColumns(PositionsPanelTabs::openOrders, false)[2].weight, 9);
}

} // namespace
} // namespace tavrin
