#include "app/modules/home/widgets/quant_monitor/quant_monitor_figure_slot.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/layout_requests.h"
#include "support/paint_counts.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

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

// A panel that paints its ground, as the monitor's panels do.
class PanelGround final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), FullDesktopPalette::panel(this)); }
};

// A figure that changes every frame (a rolling profit, the chart's title
// with its price) repaints its slot and itself, nothing beneath them, and
// the slot shows the panel's ground around the figure in either scheme.
TEST(QuantMonitorFigureSlotTest, ANewFigureRepaintsNothingBeneathItsSlotOnThePanelsGround)
{
    struct Case {
        const char *name;
        Brightness scheme;
        bool title;
    };
    const Case cases[] = {
        {"a rolling figure, dark", Brightness::dark, false},
        {"a rolling figure, light", Brightness::light, false},
        {"a title, dark", Brightness::dark, true},
        {"a title, light", Brightness::light, true},
    };
    VirtualClock clock;
    const Clock::Override use(clock);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        PanelGround panel;
        ThemeScope::setTheme(&panel, buildAppTheme(each.scheme));
        auto *row = new QWidget(&panel);
        auto *cells = new QHBoxLayout(row);
        auto *slot = new QuantMonitorFigureSlot(row);
        QWidget *figure = nullptr;
        std::function<void(const QString &)> show;
        if (each.title) {
            auto *title = new ElidedTextLabel(1);
            title->setText(u"实时行情 · BTCUSDT · 实时  64000.00"_s);
            show = [title](const QString &text) { title->setText(u"实时行情 · BTCUSDT · 实时  "_s + text); };
            figure = title;
        } else {
            auto *number = new FinancialAnimatedNumber(u"64000.00"_s, {}, 0);
            show = [number](const QString &text) { number->setText(text); };
            figure = number;
        }
        slot->hold(figure);
        cells->addWidget(slot, 1);
        row->setGeometry(0, 0, 400, 30);
        panel.resize(400, 30);
        panel.show();
        QCoreApplication::processEvents();
        test::PaintCounts paints;
        for (QWidget *widget : std::initializer_list<QWidget *>{&panel, row, slot, figure})
            paints.watch(widget);

        show(u"64001.50"_s);
        // The roll's frames, to its end.
        for (int frame = 0; frame < 40; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
        }
        EXPECT_GE(paints.of(figure), 1);
        EXPECT_EQ(paints.of(row), 0);
        EXPECT_EQ(paints.of(&panel), 0);
        const QImage shown = panel.grab().toImage();
        const QPoint corner = slot->mapTo(&panel, QPoint(slot->width() - 1, slot->height() - 1));
        EXPECT_EQ(shown.pixelColor(corner).rgba(), FullDesktopPalette::panel(&panel).rgba());
    }
}

} // namespace
} // namespace tavrin
