#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_chart_view.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_texts.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/quant/presentation/live/quant_monitor_equity.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/utils/reactive/listener_list.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"
#include "support/stroke_recording_device.h"
#include "theme/desktop_role_colors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The chart's frames of motion are painted off the UI thread: waits until
// the frame asked for is finished and its repaint delivered.
void settle(const QuantMonitorEquityChartView &view)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.paintingFrame(); }, 5000));
    QCoreApplication::processEvents();
}

// An equity series fed by hand: each push is one account change.
class EquityPanelTest : public ::testing::Test {
protected:
    void push(const char *equity, qint64 atMs)
    {
        account.ready = true;
        account.walletNumber = u"W1"_s;
        account.coinCode = 2;
        account.equity = Decimal::parse(QByteArrayView(equity));
        nowMs = atMs;
        changes.notify();
    }
    // The panel follows the series once a display frame.
    void frame() { clock.advanceBy(std::chrono::milliseconds(16)); }

    QLabel *value(const QuantMonitorEquityPanel &panel, const char *title)
    {
        return panel.findChild<QLabel *>(u"monitor-equity-"_s + QString::fromUtf8(title));
    }

    VirtualClock clock;
    Clock::Override use{clock};
    QuantMonitorEquityAccount account;
    qint64 nowMs = 1'772'445'600'000;
    ListenerList<> changes;
    QuantMonitorEquity equity{{.read = [this] { return account; },
                               .follow = [this](std::function<void()> told) { return changes.subscribe(std::move(told)); },
                               .nowMs = [this] { return nowMs; }}};
};

TEST_F(EquityPanelTest, WithoutPointsTheCardsShowDashesAndTheBodyWaits)
{
    QuantMonitorEquityPanel panel(equity, {});
    panel.resize(500, 240);
    panel.show();
    EXPECT_EQ(value(panel, "净值")->text(), u"—"_s);
    EXPECT_EQ(value(panel, "最大回撤")->text(), u"—"_s);
    EXPECT_EQ(value(panel, "夏普比率")->text(), u"—"_s);
    auto *empty = panel.findChild<QLabel *>(u"monitor-equity-empty"_s);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), fullDesktopText(u"等待账户净值数据"_s));
}

TEST_F(EquityPanelTest, CardsColourByTheNewestReturnAndTheMetricPickerSwitchesTheChart)
{
    QuantMonitorEquityPanel panel(equity, {.accountLabel = [] { return u"USDT 账户"_s; }});
    panel.resize(500, 240);
    panel.show();
    push("1000", nowMs);
    frame();
    // Readings within one frame are shown together at its end.
    push("1100", nowMs + 1000);
    push("990", nowMs + 2000);
    EXPECT_EQ(value(panel, "净值")->text(), u"1,000.00"_s);
    frame();
    EXPECT_EQ(value(panel, "净值")->text(), u"990.00"_s);
    // 1100 down to 990 is a drawdown of 10 %.
    EXPECT_EQ(value(panel, "最大回撤")->text(), u"10.00%"_s);
    EXPECT_TRUE(value(panel, "净值")->styleSheet().contains(u"#ffff5963"_s) ||
                value(panel, "净值")->styleSheet().contains(u"#ffd63e4d"_s));
    auto *chart = dynamic_cast<QuantMonitorEquityChartView *>(panel.findChild<QWidget *>(u"monitor-equity-chart"_s));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->chart().spotCount, 3);
    EXPECT_DOUBLE_EQ(chart->chart().lines[0][1].y(), 10.0); // +10 % in percent
    EXPECT_TRUE(chart->toolTip().startsWith(fullDesktopText(u"账户净值"_s) + u" · USDT 账户\n"_s));
    EXPECT_TRUE(chart->toolTip().contains(u"-1.00%"_s));

    panel.setMetric(QuantEquityMetric::netValue);
    EXPECT_DOUBLE_EQ(chart->chart().lines[0][1].y(), 1100.0);
    EXPECT_EQ(chart->chart().leftReserve, 76);
    EXPECT_EQ(panel.findChild<QToolButton *>(u"monitor-equity-metric"_s)->toolTip(), fullDesktopText(u"净值"_s));

    push("1200", nowMs + 1000);
    frame();
    EXPECT_TRUE(value(panel, "净值")->styleSheet().contains(u"#ff00d58a"_s) ||
                value(panel, "净值")->styleSheet().contains(u"#ff00865f"_s));
}

// A drawdown that reads 0.00 % is neither gain nor loss: only one that
// reads above it takes the loss colour.
TEST_F(EquityPanelTest, TheDrawdownCardTakesTheLossColourOnlyForADrawdownThatReadsAboveZero)
{
    struct Case {
        const char *name;
        std::vector<const char *> equities;
        QString text;
        bool loss;
    };
    const std::vector<Case> cases{
        {"no points", {}, u"—"_s, false},
        {"one point", {"1000"}, u"0.00%"_s, false},
        {"rising only", {"1000", "1100", "1250"}, u"0.00%"_s, false},
        {"a dip that rounds to zero", {"1000", "999.9999"}, u"0.00%"_s, false},
        {"the least shown dip", {"1000", "999.95"}, u"0.01%"_s, true},
        {"a dip of 10 %", {"1000", "1100", "990"}, u"10.00%"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        account = {};
        QuantMonitorEquity series{{.read = [this] { return account; },
                                   .follow = [this](std::function<void()> told) { return changes.subscribe(std::move(told)); },
                                   .nowMs = [this] { return nowMs; }}};
        QuantMonitorEquityPanel panel(series, {});
        panel.resize(500, 240);
        panel.show();
        for (const char *equityText : c.equities) {
            push(equityText, nowMs + 1000);
            frame();
        }
        QLabel *card = value(panel, "最大回撤");
        EXPECT_EQ(card->text(), c.text);
        const QColor expected = c.loss ? QColor::fromRgba(FullDesktopPalette::roles(&panel).loss) : FullDesktopPalette::text(&panel);
        EXPECT_EQ(card->styleSheet(), u"color: "_s + monitorCss(expected) + u";"_s);
    }
}

// A new reading moves the chart over about eleven frames, several times a
// second: those frames paint the chart alone (nothing of the panel or the
// window beneath it), and the cards' new figures paint the panel's surface
// under them but nothing beneath the panel.
TEST_F(EquityPanelTest, TheChartsFramesOfMotionPaintNothingBeneathIt)
{
    struct Painted : QObject {
        QHash<const QObject *, int> paints;
        QHash<const QObject *, QRegion> regions;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                ++paints[watched];
                regions[watched] += static_cast<QPaintEvent *>(event)->region();
            }
            return false;
        }
    } painted;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QuantMonitorEquityPanel(equity, {});
    auto *content = new FullDesktopPanelContent({.title = u"收益曲线"_s, .body = panel});
    column->addWidget(content);
    window.resize(500, 280);
    window.show();
    push("1000", nowMs);
    frame();
    QCoreApplication::processEvents();
    auto *chart = dynamic_cast<QuantMonitorEquityChartView *>(panel->findChild<QWidget *>(u"monitor-equity-chart"_s));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->isVisible());
    for (QObject *watched : std::initializer_list<QObject *>{&window, content, chart})
        watched->installEventFilter(&painted);

    for (const char *reading : {"1100", "1050", "1075"}) {
        push(reading, nowMs + 1000);
        for (int i = 0; i < 14; ++i) {
            frame();
            settle(*chart);
        }
    }
    EXPECT_GE(painted.paints.value(chart), 3 * 8) << "each reading moves in over several frames";
    EXPECT_EQ(painted.paints.value(&window), 0);
    const QRect chartInContent(chart->mapTo(content, QPoint(0, 0)), chart->size());
    EXPECT_GE(painted.paints.value(content), 1) << "the net value card's new figures";
    EXPECT_FALSE(painted.regions.value(content).intersects(chartInContent)) << "the chart's frames painted the panel";
}

TEST_F(EquityPanelTest, TheMetricPickerMovesBelowTheCardsUnder420)
{
    QuantMonitorEquityPanel panel(equity, {});
    panel.resize(600, 240);
    panel.show();
    auto *picker = panel.findChild<QToolButton *>(u"monitor-equity-metric"_s);
    auto *card = value(panel, "净值")->parentWidget();
    EXPECT_LT(std::abs(picker->geometry().center().y() - card->geometry().center().y()), 4);
    panel.resize(400, 240);
    QCoreApplication::processEvents();
    EXPECT_GT(picker->geometry().top(), card->geometry().bottom());
    EXPECT_EQ(picker->geometry().right(), card->parentWidget()->contentsRect().right() - 6);
}

// In a panel as narrow as the monitor's at 1280 and as wide as at 1920,
// every card's title and every choice of the metric picker read whole, in
// the languages with the longest words.
TEST_F(EquityPanelTest, TheCardTitlesAndTheMetricReadWholeInANarrowPanel)
{
    struct Case {
        const char *language;
        int width;
    };
    const Case cases[] = {{"en", 240}, {"en", 380}, {"vi", 240}, {"th", 240}, {"ar", 240}, {"ja", 240}, {"zh", 240}};
    for (const Case &each : cases) {
        SCOPED_TRACE(std::string(each.language) + " at " + std::to_string(each.width));
        TranslationLocale::apply(AppLocale::fromName(QString::fromLatin1(each.language)));
        QuantMonitorEquityPanel panel(equity, {});
        panel.resize(each.width, 300);
        panel.show();
        push("1000", nowMs);
        frame();
        QCoreApplication::processEvents();
        const QList<ElidedTextLabel *> titles = panel.findChildren<ElidedTextLabel *>(u"monitor-equity-card-title"_s);
        ASSERT_EQ(titles.size(), 3);
        for (const ElidedTextLabel *title : titles) {
            SCOPED_TRACE(title->text().toStdString());
            EXPECT_FALSE(title->shownLines().join(u' ').contains(QChar(0x2026)));
            EXPECT_EQ(title->shownLines().join(QString()).remove(u' '), QString(title->text()).remove(u' '));
        }
        auto *picker = panel.findChild<QToolButton *>(u"monitor-equity-metric"_s);
        for (QuantEquityMetric metric :
             {QuantEquityMetric::cumulativeReturn, QuantEquityMetric::netValue, QuantEquityMetric::dailyReturn}) {
            panel.setMetric(metric);
            const QString words = fullDesktopText(quantEquityMetricText(metric));
            EXPECT_TRUE(picker->text().startsWith(words)) << picker->text().toStdString();
            EXPECT_LE(picker->sizeHint().width(), picker->width());
            EXPECT_LE(picker->geometry().right(), picker->parentWidget()->width());
        }
    }
    TranslationLocale::apply(TranslationLocale::fallback());
}

// New data of the same metric moves into place over 180 ms on the clock;
// another metric is drawn at once.
// A point of the equity chart, seconds after 10:00 on 2 March 2026.
QuantMonitorEquityPoint equityPointAt(int seconds, const char *equity, const char *total)
{
    const QDateTime start(QDate(2026, 3, 2), QTime(10, 0, 0));
    return QuantMonitorEquityPoint::of(start.addSecs(seconds), Decimal::parse(QByteArrayView(equity)),
                                       Decimal::parse(QByteArrayView(total)), Decimal::parse(QByteArrayView("0")));
}

// A shown chart of two points, the second one set by each call.
class EquityChartMotion : public ::testing::Test {
protected:
    EquityChartMotion()
    {
        view.resize(300, 160);
        view.show();
    }
    void set(const char *equity, const char *total, QuantEquityMetric metric = QuantEquityMetric::cumulativeReturn)
    {
        view.setChart(QuantMonitorEquityChart::of({equityPointAt(0, "1000", "0"), equityPointAt(10, equity, total)}, metric),
                      metric, {});
    }

    VirtualClock clock;
    Clock::Override use{clock};
    QuantMonitorEquityChartView view;
};

TEST_F(EquityChartMotion, NewDataMovesIntoPlaceOver180Milliseconds)
{
    set("1010", "0.01");
    set("1030", "0.03");
    EXPECT_DOUBLE_EQ(view.drawn().lines[0][1].y(), 1.0);
    clock.advanceBy(std::chrono::milliseconds(90));
    EXPECT_NEAR(view.drawn().lines[0][1].y(), 2.0, 0.2);
    // The frame after the run's end stands at the new chart.
    clock.advanceBy(std::chrono::milliseconds(110));
    EXPECT_DOUBLE_EQ(view.drawn().lines[0][1].y(), 3.0);

    set("1030", "0.03", QuantEquityMetric::netValue);
    EXPECT_DOUBLE_EQ(view.drawn().lines[0][1].y(), 1030.0);
}

// Counts the paints a widget takes.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// New data of the same metric shows first on the display frame after the
// motion's first step (painted off the UI thread meanwhile), and from then
// once a frame: the chart is not painted again before it with the picture
// it already shows. A new metric, which does not move, shows at once.
TEST_F(EquityChartMotion, NewDataPaintsOnceAFrameFromTheFrameAfterTheMotionsFirstStep)
{
    set("1010", "0.01");
    QCoreApplication::processEvents();
    PaintCount count(view);

    set("1030", "0.03");
    QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, 0);
    for (int frame = 1; frame <= 4; ++frame) {
        clock.advanceBy(std::chrono::milliseconds(16));
        settle(view);
        EXPECT_EQ(count.paints, frame - 1);
    }

    set("1030", "0.03", QuantEquityMetric::netValue);
    QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, 4);
}

// The ground, grid and labels are kept as a picture between frames: after
// every run of changes the chart shows what a chart drawn fresh with the
// last data shows, and a change whose labels read as before (the ranges
// kept, or moved by less than a label shows) redraws only the line.
TEST(EquityChartViewTest, AfterEveryChangeTheChartShowsWhatAFreshChartShows)
{
    VirtualClock clock;
    const Clock::Override use(clock);
    const QVector<QuantMonitorEquityPoint> first{equityPointAt(0, "1000", "0"), equityPointAt(10, "1030", "0.03"), equityPointAt(20, "1010", "0.01")};
    const QVector<QuantMonitorEquityPoint> within{equityPointAt(0, "1000", "0"), equityPointAt(10, "1030", "0.03"), equityPointAt(20, "1020", "0.02")};
    const QVector<QuantMonitorEquityPoint> higher{equityPointAt(0, "1000", "0"), equityPointAt(10, "1030", "0.03"), equityPointAt(20, "1050", "0.05")};
    // A high a hundred-thousandth of a percent above the first's: the
    // ranges move over the motion's frames, their labels read the same
    // (the ground is drawn for the first chart and for the last, not for
    // each of the 12 frames between).
    const QVector<QuantMonitorEquityPoint> barelyHigher{equityPointAt(0, "1000", "0"), equityPointAt(10, "1030", "0.03"), equityPointAt(20, "1030.0001", "0.0300001")};
    QVector<QuantMonitorEquityPoint> longer = first;
    longer.append(equityPointAt(40, "1010", "0.01"));
    struct Step {
        QVector<QuantMonitorEquityPoint> points;
        QuantEquityMetric metric = QuantEquityMetric::cumulativeReturn;
        Brightness scheme = Brightness::dark;
        QSize size{320, 160};
    };
    struct Case {
        const char *name;
        Step then;
        // The grounds drawn for the first chart and the change.
        int grounds;
        // At most this many, when given.
        int mostGrounds = 0;
    };
    const auto returns = QuantEquityMetric::cumulativeReturn;
    const Case cases[] = {
        {"the last value moves within the ranges", {within}, 1},
        {"the same data again", {first}, 1},
        {"a new high that labels alike", {barelyHigher}, 1, 2},
        {"a new high widens the ranges", {higher}, 2},
        {"a later point stretches the time axis", {longer}, 2},
        {"another metric", {first, QuantEquityMetric::netValue}, 2},
        {"the other scheme", {within, returns, Brightness::light}, 2},
        {"a new size", {within, returns, Brightness::dark, QSize(420, 200)}, 2},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QWidget scope;
        ThemeScope::setTheme(&scope, buildAppTheme(Brightness::dark));
        auto *view = new QuantMonitorEquityChartView(&scope);
        view->resize(320, 160);
        scope.show();
        view->setChart(QuantMonitorEquityChart::of(first, returns), returns, {});
        view->grab();
        ThemeScope::setTheme(&scope, buildAppTheme(each.then.scheme));
        view->resize(each.then.size);
        view->setChart(QuantMonitorEquityChart::of(each.then.points, each.then.metric), each.then.metric, {});
        // Every frame of the motion, and the last (once painted).
        for (int frame = 0; frame < 14; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            view->grab();
        }
        settle(*view);
        const QImage shown = view->grab().toImage();

        QWidget freshScope;
        ThemeScope::setTheme(&freshScope, buildAppTheme(each.then.scheme));
        auto *fresh = new QuantMonitorEquityChartView(&freshScope);
        fresh->resize(each.then.size);
        freshScope.show();
        fresh->setChart(QuantMonitorEquityChart::of(each.then.points, each.then.metric), each.then.metric, {});
        EXPECT_TRUE(shown == fresh->grab().toImage());
        if (each.mostGrounds > 0) {
            EXPECT_GE(view->groundsDrawn(), each.grounds);
            EXPECT_LE(view->groundsDrawn(), each.mostGrounds);
        } else if (each.grounds == 1) {
            EXPECT_EQ(view->groundsDrawn(), 1);
        } else {
            EXPECT_GE(view->groundsDrawn(), each.grounds);
        }
    }
}

// Three points, and the same with a higher, later last point: a push whose
// motion moves the ranges and relabels the grid on its frames.
std::pair<QVector<QuantMonitorEquityPoint>, QVector<QuantMonitorEquityPoint>> risingPush()
{
    return {{equityPointAt(0, "1000", "0"), equityPointAt(10, "1030", "0.03"), equityPointAt(20, "1010", "0.01")},
            {equityPointAt(0, "1000", "0"), equityPointAt(10, "1030", "0.03"), equityPointAt(25, "1090", "0.09")}};
}

// Ranges in motion relabel the grid on nearly every frame of a push: such
// a frame draws its labels over the kept ground and grid, which lie the
// same whatever the ranges, and no picture of ground and labels is made
// for it (one is, for the chart at rest after the motion), in either
// scheme. The frames show what they showed drawn through such pictures,
// and the chart at rest what a fresh chart shows (see above).
TEST(EquityChartViewTest, FramesOfMotionThatRelabelTheGridDrawOnlyTheLabelsAgain)
{
    VirtualClock clock;
    const Clock::Override use(clock);
    const auto [first, higher] = risingPush();
    const auto returns = QuantEquityMetric::cumulativeReturn;
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(scheme == Brightness::dark ? "dark" : "light");
        QWidget scope;
        ThemeScope::setTheme(&scope, buildAppTheme(scheme));
        auto *view = new QuantMonitorEquityChartView(&scope);
        view->resize(320, 160);
        scope.show();
        view->setChart(QuantMonitorEquityChart::of(first, returns), returns, {});
        view->grab();
        const int grounds = view->groundsDrawn();
        const int grids = view->gridsDrawn();
        view->setChart(QuantMonitorEquityChart::of(higher, returns), returns, {});
        QSet<QString> labelled;
        // The frames within the motion's 180 ms.
        for (int frame = 0; frame < 10; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            view->grab();
            labelled.insert(QuantMonitorEquityTexts::axisValue(view->drawn().maxY, returns));
        }
        EXPECT_GT(labelled.size(), 5) << "the frames read other ranges";
        EXPECT_EQ(view->gridsDrawn(), grids);
        EXPECT_EQ(view->groundsDrawn(), grounds);
        for (int frame = 0; frame < 4; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            view->grab();
        }
        EXPECT_EQ(view->groundsDrawn(), grounds + 1) << "a picture of ground and labels for the chart at rest";
    }
}

// The frames of motion are painted off the UI thread: each, once
// finished, shows what the same chart's frame painted at once on the UI
// thread shows (a hidden twin fed alike paints so), and the chart's own
// paint only copies it (no stroke of the line reaches its paint engine),
// in either scheme, through the motion and at rest.
TEST(EquityChartViewTest, FramesOfMotionArePaintedOffTheUiThreadAndLookAsPaintedAtOnce)
{
    VirtualClock clock;
    const Clock::Override use(clock);
    const auto [first, higher] = risingPush();
    const auto returns = QuantEquityMetric::cumulativeReturn;
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(scheme == Brightness::dark ? "dark" : "light");
        QWidget scope;
        ThemeScope::setTheme(&scope, buildAppTheme(scheme));
        auto *shown = new QuantMonitorEquityChartView(&scope);
        auto *twin = new QuantMonitorEquityChartView(&scope);
        scope.show();
        twin->hide();
        for (QuantMonitorEquityChartView *view : {shown, twin}) {
            view->resize(320, 160);
            view->setChart(QuantMonitorEquityChart::of(first, returns), returns, {});
            view->grab();
            view->setChart(QuantMonitorEquityChart::of(higher, returns), returns, {});
        }
        for (int frame = 0; frame < 13; ++frame) {
            SCOPED_TRACE(frame);
            clock.advanceBy(std::chrono::milliseconds(16));
            settle(*shown);
            test::StrokeRecordingDevice copied(shown->size(), FullDesktopPalette::blue(shown));
            shown->render(&copied);
            EXPECT_EQ(copied.strokedLines(), 0);
            test::StrokeRecordingDevice painted(twin->size(), FullDesktopPalette::blue(twin));
            twin->render(&painted);
            EXPECT_GT(painted.strokedLines(), 0);
            EXPECT_TRUE(shown->grab().toImage() == twin->grab().toImage());
        }
    }
}

// What a shown dark net value chart of the points at the size sends its
// paint engine, the accent's strokes recorded.
std::unique_ptr<test::StrokeRecordingDevice> recordNetValueChart(const QVector<QuantMonitorEquityPoint> &points, QSize size)
{
    QWidget scope;
    ThemeScope::setTheme(&scope, buildAppTheme(Brightness::dark));
    auto *view = new QuantMonitorEquityChartView(&scope);
    view->resize(size);
    scope.show();
    view->setChart(QuantMonitorEquityChart::of(points, QuantEquityMetric::netValue), QuantEquityMetric::netValue, {});
    auto device = std::make_unique<test::StrokeRecordingDevice>(view->size(), FullDesktopPalette::blue(view));
    view->render(device.get());
    return device;
}

// A line of hundreds of points is drawn as its straight pieces, not as
// one path for Qt's stroker to outline (several times dearer at each frame
// of motion); pieces, not the path, reach the paint engine.
TEST(EquityChartViewTest, ALongLineIsStrokedAsItsStraightPieces)
{
    QVector<QuantMonitorEquityPoint> points;
    for (int i = 0; i < 400; ++i)
        points.append(equityPointAt(i, i % 2 ? "1010" : "1000", i % 2 ? "0.01" : "0"));
    const std::unique_ptr<test::StrokeRecordingDevice> device = recordNetValueChart(points, QSize(640, 200));
    // A piece a pixel column at least, over most of the width.
    EXPECT_GE(device->strokedLines(), 300);
}

// A white picture of the size at the pixel ratio, to fill areas on.
QImage whiteEquityCanvas(QSizeF size, qreal ratio)
{
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The area under the line is filled a band of rows at a time (so that Qt
// keeps it off its thread pool): the picture equals the one filled at
// once, at either pixel ratio and within a clip of the caller.
TEST(EquityChartViewTest, AnAreaFilledInRowBandsEqualsOneFilledAtOnce)
{
    QPainterPath area;
    area.moveTo(12.3, 395);
    area.lineTo(40.7, 8.2);
    area.lineTo(90.1, 300.6);
    area.lineTo(288.4, 120.9);
    area.lineTo(288.4, 396);
    area.closeSubpath();
    struct Case {
        const char *name;
        qreal ratio;
        QRect clip;
    };
    const Case cases[] = {
        {"at one pixel a point", 1, {}},
        {"at twice the pixels", 2, {}},
        {"at a pixel and a half", 1.5, {}},
        {"within a clip", 1, QRect(30, 50, 200, 170)},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const auto draw = [&](bool banded, bool filled) {
            QImage image = whiteEquityCanvas(QSizeF(300, 400), each.ratio);
            QPainter painter(&image);
            if (!each.clip.isNull())
                painter.setClipRect(each.clip);
            const auto paint = [&] { painter.fillPath(area, QColor(40, 90, 200, 36)); };
            if (!filled)
                return image;
            if (banded)
                paintEquityInRowBands(painter, QRect(0, 0, 300, 400), 3, paint);
            else
                paint();
            painter.end();
            return image;
        };
        const QImage whole = draw(false, true);
        ASSERT_FALSE(whole == draw(false, false));
        EXPECT_TRUE(draw(true, true) == whole);
    }
}

// A jagged line of thousands of spots at fractions of a pixel, as a week
// of readings places them: a slow rise with a sharp fall every 997 spots
// and a wobble on every spot.
QList<QPointF> equityWeekLine(int spots, qreal width, qreal top, qreal height)
{
    QList<QPointF> line;
    for (int i = 0; i < spots; ++i) {
        const qreal rise = qreal(i % 997) / 997.0;
        const qreal wobble = qreal((i * 37) % 11) / 60.0;
        line.append(QPointF(3.3 + width * i / spots, top + height * (1.0 - 0.8 * rise - wobble * 0.2)));
    }
    return line;
}

// The area under a line filled from its spots, each band of rows given only
// what crosses it, equals the area filled at once: at either pixel ratio,
// within a clip or a region of the caller, for lines that lie above, below
// and across the bands.
TEST(EquityChartViewTest, AnAreaFilledFromItsSpotsInRowBandsEqualsOneFilledAtOnce)
{
    const QList<QPointF> week = equityWeekLine(4096, 600, 10, 180);
    // Reduced to the pixel columns, as the chart draws it.
    const QList<QPointF> columns = QuantMonitorEquityChart::perPixelColumn(week);
    // A spike up to the top row and down to the bottom one between flats.
    const QList<QPointF> spiky{{0.5, 100.25}, {100.7, 100.25}, {101.2, 0.4}, {101.9, 199.6}, {300.1, 150.5}, {610.8, 150.5}};
    struct Case {
        const char *name;
        QList<QPointF> line;
        qreal ratio;
        QRegion clip;
    };
    const Case cases[] = {
        {"a week's spots", week, 1, {}},
        {"a week reduced to its columns", columns, 1, {}},
        {"at twice the pixels", columns, 2, {}},
        {"at a pixel and a half", columns, 1.5, {}},
        {"within a clip", columns, 1, QRegion(37, 41, 300, 97)},
        {"within a region cutting each row in two", week, 1, QRegion(0, 0, 300, 220) + QRegion(310, 0, 330, 220)},
        {"a spike across the bands", spiky, 1, {}},
        {"a spike at a pixel and a half", spiky, 1.5, {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const qreal bottom = 205.5;
        const auto draw = [&](bool fromSpots) {
            QImage image = whiteEquityCanvas(QSizeF(640, 220), each.ratio);
            QPainter painter(&image);
            if (!each.clip.isEmpty())
                painter.setClipRegion(each.clip);
            const QColor fill(40, 90, 200, 36);
            if (fromSpots) {
                fillEquityAreaInRowBands(painter, QRect(0, 0, 640, 220), each.line, bottom, fill);
            } else {
                QPainterPath area;
                area.moveTo(each.line.first());
                for (const QPointF &spot : each.line)
                    area.lineTo(spot);
                area.lineTo(each.line.last().x(), bottom);
                area.lineTo(each.line.first().x(), bottom);
                area.closeSubpath();
                painter.fillPath(area, fill);
            }
            painter.end();
            return image;
        };
        const QImage whole = draw(false);
        EXPECT_TRUE(draw(true) == whole);
    }
}

// A week behind the chart: its area reaches the paint engine in bands of
// rows (for Qt's thread pool), each band with the few pieces that cross
// it, not with the whole line of some thousand pieces again and again.
TEST(EquityChartViewTest, AWeeksAreaReachesThePaintEngineAsTheFewPiecesEachBandCrosses)
{
    QVector<QuantMonitorEquityPoint> points;
    for (int i = 0; i < 4096; ++i) {
        const QByteArray equity = QByteArray::number(1000 + i % 997);
        points.append(equityPointAt(i, equity.constData(), "0"));
    }
    const std::unique_ptr<test::StrokeRecordingDevice> device = recordNetValueChart(points, QSize(640, 220));
    // Several bands, together at most twice what the whole line can hold
    // once (four spots a pixel column); each band given the whole line
    // reaches some ten times that.
    ASSERT_GE(device->plainFilledPaths(), 4);
    EXPECT_LE(device->plainFilledElements(), 2 * 4 * 640);
}

// How long each of the process's pooled threads (Qt's raster engine
// shares large fills out among them) has run, in ns, by thread id.
std::map<QString, qint64> equityPooledThreadsRunNs()
{
    std::map<QString, qint64> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(id + u"/comm"_s));
        QFile ran(tasks.filePath(id + u"/schedstat"_s));
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "Thread (pooled)"
            || !ran.open(QIODevice::ReadOnly))
            continue;
        threads[id] = ran.readAll().split(' ').value(0).toLongLong();
    }
    return threads;
}

// Whether a pooled thread ran (or a new one started) while `paint` drew,
// in each of three tries: a fill the raster engine shares out does so
// every time, a thread of the pool busy for another reason hardly thrice.
bool equityFillUsedThePool(const std::function<void()> &paint)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::map<QString, qint64> before = equityPooledThreadsRunNs();
        paint();
        const std::map<QString, qint64> after = equityPooledThreadsRunNs();
        bool ran = false;
        for (const auto &[id, ns] : after)
            ran = ran || !before.contains(id) || before.at(id) != ns;
        if (!ran)
            return false;
    }
    return true;
}

// The area under a chart-sized line, filled in bands, stays on the
// painting thread: waiting for the pool's threads cost a busy machine's
// frame up to 11 ms. Filled at once it goes to the pool, which shows the
// check sees it.
TEST(EquityChartViewTest, AnAreaFilledInRowBandsStaysOnThePaintingThread)
{
    // A rise, a fall and a rise: rows between the dips meet it twice.
    const QList<QPointF> line{{0, 210}, {213, 4}, {427, 150}, {640, 20}};
    QPainterPath area;
    area.moveTo(line.first());
    for (const QPointF &spot : line)
        area.lineTo(spot);
    area.lineTo(640, 220);
    area.lineTo(0, 220);
    area.closeSubpath();
    struct Case {
        const char *name;
        qreal ratio;
        // The region painted, as the widget's paint event gives it.
        QRegion region;
    };
    const Case cases[] = {
        {"at one pixel a point", 1, QRegion(0, 0, 640, 220)},
        {"at twice the pixels", 2, QRegion(0, 0, 640, 220)},
        {"a region cutting each row in two", 1, QRegion(0, 0, 300, 220) + QRegion(310, 0, 330, 220)},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QImage image((QSizeF(640, 220) * each.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(each.ratio);
        const auto fill = [&](bool banded) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setClipRegion(each.region);
            const auto paint = [&] { painter.fillPath(area, QColor(40, 90, 200, 36)); };
            if (banded)
                paintEquityInRowBands(painter, QRect(0, 0, 640, 220), equityLineRuns(line), paint);
            else
                paint();
        };
        ASSERT_TRUE(equityFillUsedThePool([&] { fill(false); }));
        EXPECT_FALSE(equityFillUsedThePool([&] { fill(true); }));
    }
}

} // namespace
} // namespace tavrin
