#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/events/trade_events.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_positions_panel.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/utils/event_bus/event_bus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMap>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The positions table follows profit pushes by rolling its figures in
// place instead of building its rows again: after any run of pushes it must
// show what a table built afresh from the same positions shows.
class QuantRunMonitorPositionFiguresTest : public test::QuantRunMonitorFixture {
protected:
    QuantRunMonitorPositionFiguresTest() = default;
    explicit QuantRunMonitorPositionFiguresTest(BackendSettings settings) : QuantRunMonitorFixture(std::move(settings)) {}

    // Each figure of each position row as a trader sees it: its text, its
    // colour, its tooltip and the text painted (or the text, for a table
    // that never rolled).
    static QMap<QString, QStringList> figures(const QuantMonitorPositionsPanel &panel, const QStringList &rowNames,
                                              bool painted)
    {
        QMap<QString, QStringList> seen;
        const QuantMonitorPositionTable *rows = panel.rows();
        if (!rows)
            return seen;
        for (const QString &name : rowNames) {
            const qsizetype line = rows->lineOf(name);
            if (line < 0)
                continue;
            QStringList cells;
            for (const int column : QuantMonitorPositionRows::figureColumns) {
                const NumberRoll *number = rows->figure(line, column);
                if (!number)
                    continue;
                cells << number->text() << rows->figureInk(line, column).name() << rows->line(line).tips.value(column)
                      << (painted ? number->shownText() : number->text());
            }
            seen.insert(name, cells);
        }
        return seen;
    }

    static std::string described(const QMap<QString, QStringList> &seen)
    {
        QStringList lines;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            lines << it.key() + u": "_s + it.value().join(u" | "_s);
        return lines.join(u'\n').toStdString();
    }

    static void push(const QString &orderId, const char *profit)
    {
        WsProfitFloatResponse data;
        data.orderId = OrderId(orderId);
        data.profitFloat = Money(Decimal::parse(QByteArrayView(profit)), Coin());
        eventBus().fire(ProfitFloatEvent(data));
    }
};

TEST_F(QuantRunMonitorPositionFiguresTest, AfterEveryRunOfPushesTheTableShowsWhatAFreshTableShows)
{
    ASSERT_NO_FATAL_FAILURE(openRunMonitor({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(chooseAccount(u"100"_s));
    QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
    ASSERT_TRUE(frameUntil([&] { return positions.positions().size() >= 2; }));
    const QList<OrderItemDTO> held = positions.positions();
    const QString first = held[0].orderId->text();
    const QString second = held[1].orderId->text();
    const QStringList rowNames{u"quant-monitor-position-"_s + first, u"quant-monitor-position-"_s + second};
    QuantMonitorPositionsPanel *shown = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        for (QuantMonitorPositionsPanel *panel : dashboard()->findChildren<QuantMonitorPositionsPanel *>()) {
            if (panel->isVisible() && figures(*panel, rowNames, true).size() == 2)
                shown = panel;
        }
        return shown != nullptr;
    }));

    struct Push {
        int position;
        const char *profit;
    };
    struct Case {
        const char *name;
        std::vector<Push> pushes;
        // The first position's profit figure as it should read.
        const char *firstReads;
    };
    const Case cases[] = {
        {"a gain", {{0, "12.5"}}, "+12.50"},
        {"the gain grows", {{0, "40.125"}}, "+40.13"},
        {"the gain turns into a loss", {{0, "-3.25"}}, "-3.25"},
        {"the loss comes to nothing", {{0, "0"}}, "0.00"},
        {"both move in one frame, the second twice", {{0, "7"}, {1, "-1.5"}, {1, "2.75"}}, "+7.00"},
        {"the same figures again", {{0, "7"}, {1, "2.75"}}, "+7.00"},
        {"a loss on each", {{1, "-9"}, {0, "-0.01"}}, "-0.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const Push &p : c.pushes)
            push(p.position == 0 ? first : second, p.profit);
        QMap<QString, QStringList> now;
        QMap<QString, QStringList> fresh;
        // Until the figures have rolled to rest; a table showing a stale
        // figure never comes to equal the fresh one.
        const bool same = frameUntil([&] {
            QuantMonitorPositionsPanel rebuilt(positions);
            now = figures(*shown, rowNames, true);
            fresh = figures(rebuilt, rowNames, false);
            return now == fresh;
        });
        EXPECT_TRUE(same) << "shown: " << described(now) << "\nfresh: " << described(fresh);
        // And its rows paint what a fresh table's rows paint: one standing
        // where the shown one does, so that it inherits the same looks.
        QuantMonitorPositionsPanel rebuilt(positions, shown->parentWidget());
        rebuilt.setGeometry(shown->geometry());
        rebuilt.show();
        ASSERT_TRUE(frameUntil([&] { return rebuilt.rows() && rebuilt.rows()->size() == shown->rows()->size(); }))
            << "the fresh rows never took the shown rows' size";
        EXPECT_EQ(const_cast<QuantMonitorPositionTable *>(shown->rows())->grab().toImage(),
                  const_cast<QuantMonitorPositionTable *>(rebuilt.rows())->grab().toImage());
        ASSERT_EQ(now.size(), 2);
        EXPECT_TRUE(now.value(rowNames[0]).value(0).startsWith(QString::fromLatin1(c.firstReads) + u' '))
            << now.value(rowNames[0]).value(0).toStdString();
    }
}

// Profit pushes and log entries come many times a second, and the figures
// move with them: the positions table, the figure tiles and the log each
// refresh and roll on frames of their own, so no frame paints two of them.
TEST_F(QuantRunMonitorPositionFiguresTest, ThePositionsTheFiguresAndTheLogPaintOnFramesOfTheirOwn)
{
    ASSERT_NO_FATAL_FAILURE(openRunMonitor({1920, 1080}));
    ASSERT_NO_FATAL_FAILURE(chooseAccount(u"100"_s));
    QuantRunMonitor &monitor = dashboard()->runMonitor();
    ASSERT_TRUE(frameUntil([&] { return monitor.positions().positions().size() >= 2; }));
    const QList<OrderItemDTO> held = monitor.positions().positions();
    QWidget *table = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        for (QuantMonitorPositionsPanel *panel : dashboard()->findChildren<QuantMonitorPositionsPanel *>())
            if (panel->isVisible() && panel->rows() && panel->rows()->lineCount() >= 2)
                table = const_cast<QuantMonitorPositionTable *>(panel->rows());
        return table != nullptr;
    }));
    QWidget *console = dashboard()->findChild<QWidget *>(u"quant-monitor-logs"_s);
    ASSERT_NE(console, nullptr);
    auto *log = console->findChild<QAbstractScrollArea *>();
    ASSERT_NE(log, nullptr);

    // Paints by display frame, of each watched part.
    struct Watch : QObject {
        QMap<QObject *, QString> parts;
        QMap<quint64, QSet<QString>> painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && parts.contains(watched))
                painted[Clock::current().displayFrame()].insert(parts.value(watched));
            return false;
        }
        void watch(QWidget *widget, const QString &part)
        {
            parts.insert(widget, part);
            widget->installEventFilter(this);
        }
    } watch;
    watch.watch(table, u"positions"_s);
    watch.watch(log->viewport(), u"log"_s);
    for (QWidget *tile : dashboard()->findChildren<QWidget *>(u"quant-monitor-kpi"_s))
        for (QWidget *part : tile->findChildren<QWidget *>())
            watch.watch(part, u"figures"_s);

    // Two seconds: a push every 16 ms, a log entry every 80 ms (an odd count
    // of frames, so that entries come on every frame of a fade's four).
    for (int frame = 0; frame < 125; ++frame) {
        const QString orderId = held[frame % 2].orderId->text();
        push(orderId, QByteArray::number(frame % 7 * 3 + 1).append(".25").constData());
        if (frame % 5 == 0)
            monitor.logs().add(QuantReplayLogCategory::runtime, u"行情"_s, u"第 %1 帧"_s.arg(frame));
        clock.advanceBy(std::chrono::milliseconds(16));
        QApplication::processEvents();
    }
    QMap<QString, int> framesOf;
    for (auto it = watch.painted.cbegin(); it != watch.painted.cend(); ++it) {
        EXPECT_EQ(it.value().size(), 1) << "frame " << it.key() << ": " << QStringList(it.value().values()).join(u", "_s).toStdString();
        for (const QString &part : it.value())
            ++framesOf[part];
    }
    EXPECT_GE(framesOf.value(u"positions"_s), 10);
    EXPECT_GE(framesOf.value(u"log"_s), 10);
}

// The demo book with more positions than a short table shows.
class QuantRunMonitorManyPositionsTest : public QuantRunMonitorPositionFiguresTest {
protected:
    static BackendSettings manyPositions()
    {
        BackendSettings settings = BackendSettings::inProcess();
        settings.demoOpenPositions = 6;
        return settings;
    }
    QuantRunMonitorManyPositionsTest() : QuantRunMonitorPositionFiguresTest(manyPositions()) {}
};

// A figure scrolled out of the table's view takes a new value at once (no
// roll stepping on every frame unseen); one in view rolls, and so does the
// other once scrolled into view.
TEST_F(QuantRunMonitorManyPositionsTest, OnlyFiguresInTheTablesViewRollToANewValue)
{
    ASSERT_NO_FATAL_FAILURE(openRunMonitor({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(chooseAccount(u"100"_s));
    QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
    ASSERT_TRUE(frameUntil([&] { return positions.positions().size() >= 6; }));
    const QList<OrderItemDTO> held = positions.positions();
    const QString first = held[0].orderId->text();
    const QString last = held.last().orderId->text();
    // Room for the tabs, the header and a few rows.
    QuantMonitorPositionsPanel panel(positions);
    panel.resize(900, 140);
    panel.show();
    const auto lineOf = [&](const QString &orderId) {
        return panel.rows() ? panel.rows()->lineOf(u"quant-monitor-position-"_s + orderId) : -1;
    };
    ASSERT_TRUE(frameUntil([&] { return lineOf(first) >= 0 && lineOf(last) >= 0; }));
    QScrollArea *list = nullptr;
    for (QScrollArea *area : panel.findChildren<QScrollArea *>()) {
        if (area->widget() == panel.rows())
            list = area;
    }
    ASSERT_NE(list, nullptr);
    // The list's view shorter than its rows: the last out of view.
    ASSERT_TRUE(frameUntil([&] { return list->verticalScrollBar()->maximum() > 0; }));

    struct Step {
        const char *name;
        bool scrolledToEnd;
        const char *firstProfit;
        const char *lastProfit;
        const char *firstReads;
        const char *lastReads;
        bool firstRolls;
        bool lastRolls;
    };
    const Step steps[] = {
        {"the first row in view, the last out of it", false, "12.5", "-4.25", "+12.50", "-4.25", true, false},
        {"scrolled to the end", true, "30", "8", "+30.00", "+8.00", false, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        QScrollBar *bar = list->verticalScrollBar();
        bar->setValue(step.scrolledToEnd ? bar->maximum() : 0);
        QCoreApplication::processEvents();
        push(first, step.firstProfit);
        push(last, step.lastProfit);
        const NumberRoll *firstFigure = panel.rows()->figure(lineOf(first), QuantMonitorPositionRows::figureColumns[0]);
        const NumberRoll *lastFigure = panel.rows()->figure(lineOf(last), QuantMonitorPositionRows::figureColumns[0]);
        ASSERT_NE(firstFigure, nullptr);
        ASSERT_NE(lastFigure, nullptr);
        ASSERT_TRUE(frameUntil([&] {
            return firstFigure->text().startsWith(QString::fromLatin1(step.firstReads) + u' ') &&
                   lastFigure->text().startsWith(QString::fromLatin1(step.lastReads) + u' ');
        }));
        EXPECT_EQ(firstFigure->isRolling(), step.firstRolls);
        EXPECT_EQ(lastFigure->isRolling(), step.lastRolls);
        if (!step.lastRolls) {
            EXPECT_EQ(lastFigure->shownText(), lastFigure->text());
        }
        if (!step.firstRolls) {
            EXPECT_EQ(firstFigure->shownText(), firstFigure->text());
        }
    }
}

} // namespace
} // namespace tavrin
