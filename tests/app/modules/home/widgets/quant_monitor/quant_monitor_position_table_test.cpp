#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_table.h"

#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QList<QuantMonitorPositionTable::Line> positionLines(const QString &profit, const QString &ratio)
{
    return {{u"quant-monitor-position-a"_s,
             {u"BTCUSDT-PERPETUAL-WITH-A-LONG-NAME"_s, u"空"_s, u"0.5"_s, u"43500.0"_s, profit, ratio, u"持仓中"_s},
             {}},
            {u"quant-monitor-position-b"_s,
             {u"EURUSD"_s, u"多"_s, u"10000"_s, u"1.08200"_s, u"+30.00 USDT"_s, u"+0.28%"_s, u"持仓中"_s},
             {}}};
}

const QList<int> kPositionFigures(std::begin(QuantMonitorPositionRows::figureColumns),
                                  std::end(QuantMonitorPositionRows::figureColumns));

void showFigures(QuantMonitorPositionTable &table, const QString &profit, const QString &ratio, const QColor &ink)
{
    table.setFigure(0, kPositionFigures[0], profit, ink, {}, false);
    table.setFigure(0, kPositionFigures[1], ratio, ink, {}, false);
    table.setFigure(1, kPositionFigures[0], table.line(1).cells[kPositionFigures[0]], ink, {}, false);
    table.setFigure(1, kPositionFigures[1], table.line(1).cells[kPositionFigures[1]], ink, {}, false);
}

// The table as painted once it has been painted before: a figure at rest
// is then copied from its picture, which differs from a first drawing in
// its smoothing.
QImage picture(QuantMonitorPositionTable &table)
{
    (void)table.grab();
    return table.grab().toImage();
}

// The table keeps each text cell laid out for its text and width and each
// figure's ink between paints: after a resize, a new figure or a new ink
// it paints what a table built afresh at that width with those values
// paints.
TEST(QuantMonitorPositionTableTest, AfterAResizeOrANewFigureItPaintsWhatAFreshTablePaints)
{
    const QuantMonitorPositionTable::Look look{.text = Qt::black, .divider = Qt::gray, .ground = std::nullopt};
    const QColor gain(0x00, 0x86, 0x5f);
    const QColor loss(0xd6, 0x3e, 0x4d);
    const auto fresh = [&](int width, const QString &profit, const QString &ratio, const QColor &ink) {
        QuantMonitorPositionTable table(false, look);
        table.setLines(positionLines(profit, ratio), kPositionFigures);
        showFigures(table, profit, ratio, ink);
        table.resize(width, table.sizeHint().height());
        return picture(table);
    };

    QuantMonitorPositionTable shown(false, look);
    shown.setLines(positionLines(u"+1.00 USDT"_s, u"+0.01%"_s), kPositionFigures);
    showFigures(shown, u"+1.00 USDT"_s, u"+0.01%"_s, gain);
    shown.resize(900, shown.sizeHint().height());
    // Laid out and painted at the first width.
    (void)shown.grab();

    struct Step {
        const char *name;
        int width;
        QString profit;
        QString ratio;
        QColor ink;
    };
    const Step steps[] = {
        {"narrower: the long ticker is cut again", 520, u"+1.00 USDT"_s, u"+0.01%"_s, gain},
        {"a loss at that width", 520, u"-2.50 USDT"_s, u"-0.02%"_s, loss},
        {"wider again", 900, u"-2.50 USDT"_s, u"-0.02%"_s, loss},
        {"back to a gain", 900, u"+12.50 USDT"_s, u"+0.06%"_s, gain},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        shown.resize(step.width, shown.height());
        showFigures(shown, step.profit, step.ratio, step.ink);
        EXPECT_EQ(picture(shown), fresh(step.width, step.profit, step.ratio, step.ink));
        EXPECT_EQ(shown.figure(0, kPositionFigures[0])->text(), step.profit);
        EXPECT_EQ(shown.figureInk(0, kPositionFigures[0]), step.ink);
    }
}

// Pushes into two rows far apart repaint those rows' figure cells alone,
// not every cell between them (their bounding box held 8 rows' figures).
TEST(QuantMonitorPositionTableTest, PushesIntoRowsFarApartRepaintOnlyTheirCells)
{
    QuantMonitorPositionTable table(false, {.text = Qt::black, .divider = Qt::gray, .ground = std::nullopt});
    QList<QuantMonitorPositionTable::Line> lines;
    for (int row = 0; row < 8; ++row) {
        lines.append({u"quant-monitor-position-"_s + QString::number(row),
                      {u"EURUSD"_s, u"多"_s, u"10000"_s, u"1.08200"_s, u"+30.00 USDT"_s, u"+0.28%"_s, u"持仓中"_s},
                      {}});
    }
    table.setLines(std::move(lines), kPositionFigures);
    table.resize(900, table.sizeHint().height());
    table.show();
    QCoreApplication::processEvents();
    (void)table.grab();

    const qsizetype before = table.cellsPainted();
    const QColor ink = Qt::black;
    table.setFigure(0, kPositionFigures[0], u"+31.00 USDT"_s, ink, {}, false);
    table.setFigure(7, kPositionFigures[0], u"+32.00 USDT"_s, ink, {}, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(table.cellsPainted() - before, 2);
}

} // namespace
} // namespace tavrin
