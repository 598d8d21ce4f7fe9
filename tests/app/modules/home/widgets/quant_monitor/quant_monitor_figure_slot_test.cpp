#include "app/modules/home/widgets/quant_monitor/quant_monitor_figure_slot.h"

#include "app/widgets/chart/financial_animated_number.h"
#include "support/layout_requests.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A table of rows whose profit figures roll to texts of another width many
// times a second: held in slots, a new width lays out neither the row nor
// the table, and each figure keeps its column's share of the row, beside a
// text column of the same share.
TEST(QuantMonitorFigureSlotTest, AFigureOfANewWidthLaysOutNoRowAndKeepsItsColumnsShare)
{
    QWidget table;
    auto *rows = new QVBoxLayout(&table);
    QList<FinancialAnimatedNumber *> figures;
    QList<QWidget *> lines;
    for (int i = 0; i < 20; ++i) {
        auto *line = new QWidget(&table);
        line->setFixedHeight(30);
        auto *cells = new QHBoxLayout(line);
        auto *text = new QLabel(u"BTCUSDT"_s, line);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cells->addWidget(text, 10);
        auto *slot = new QuantMonitorFigureSlot(line);
        auto *figure = new FinancialAnimatedNumber(u"1.00"_s, {}, i);
        slot->hold(figure);
        cells->addWidget(slot, 10);
        rows->addWidget(line);
        figures << figure;
        lines << line;
    }
    table.resize(600, 700);
    table.show();
    QCoreApplication::processEvents();
    test::LayoutRequests tableLayouts;
    test::LayoutRequests rowLayouts;
    table.installEventFilter(&tableLayouts);
    lines.first()->installEventFilter(&rowLayouts);

    for (const QString &shown : {u"-1,234.56"_s, u"+0.5"_s, u"12,345,678.90"_s}) {
        SCOPED_TRACE(shown.toStdString());
        for (FinancialAnimatedNumber *figure : figures)
            figure->setText(shown);
        QCoreApplication::processEvents();
        EXPECT_EQ(tableLayouts.count, 0);
        EXPECT_EQ(rowLayouts.count, 0);
        QWidget *slot = figures.first()->parentWidget();
        EXPECT_EQ(figures.first()->geometry(), slot->rect());
        const QWidget *text = lines.first()->findChild<QLabel *>();
        EXPECT_EQ(slot->width(), text->width());
    }
}

} // namespace
} // namespace tavrin
