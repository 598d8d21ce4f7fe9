#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/market/widgets/kline/controllers/scripted_pages.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "candlegraph/view/k_chart_widget.h"
#include "support/paint_counts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

const InstrumentKey eurusd{MarketType::forex, QStringLiteral("EURUSD")};
const InstrumentKey btc{MarketType::crypto, QStringLiteral("BTCUSDT")};

class ChartPanelTest : public ::testing::Test {
protected:
    ChartPanelServices services()
    {
        ChartPanelServices s;
        s.loadDetail = [this](TickerDTO request) -> QCoro::Task<TickerDetailDTO> {
            requests.append(request.ticker.value_or(QString()));
            const bool fail = failing.contains(request.ticker.value_or(QString()));
            co_await Clock::current().delay(50ms);
            if (fail)
                throw std::runtime_error("HTTP 500");
            TickerDetailDTO detail;
            detail.ask = Decimal::parse(QByteArrayView("1.0852"));
            detail.percent = Decimal::parse(QByteArrayView("0.14"));
            detail.pricePrecision = 4;
            detail.name = request.ticker;
            co_return detail;
        };
        s.chartView = [this](const InstrumentKey &instrument, int) -> QWidget * {
            charts.append(instrument.ticker);
            return new QLabel(instrument.ticker);
        };
        return s;
    }

    ChartPanelInputs inputs(QList<InstrumentKey> instruments, int active)
    {
        return {instruments, active, [this](int index) { selected.append(index); },
                [this](int index) { removed.append(index); }};
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QStringList requests;
    QStringList failing;
    QStringList charts;
    QList<int> selected;
    QList<int> removed;
};

TEST_F(ChartPanelTest, TheActiveTabIsClampedAndOnlyTabsInTheListSelect)
{
    ChartPanel panel(inputs({eurusd, btc}, 7), services());
    EXPECT_EQ(panel.activeInstrument(), btc);
    panel.setInputs(inputs({eurusd, btc}, -3));
    EXPECT_EQ(panel.activeInstrument(), eurusd);
    panel.selectTab(1);
    panel.selectTab(2);
    panel.selectTab(-1);
    EXPECT_EQ(selected, QList<int>{1});
}

TEST_F(ChartPanelTest, DetailLoadsOncePerActivationAndAStaleAnswerIsDropped)
{
    ChartPanel panel(inputs({eurusd, btc}, 0), services());
    EXPECT_TRUE(panel.isLoading());
    EXPECT_EQ(panel.header().price, QStringLiteral("\u2014"));
    // Another tab before the answer: the first answer changes nothing.
    failing = {QStringLiteral("EURUSD")};
    panel.setInputs(inputs({eurusd, btc}, 1));
    clock.advanceBy(50ms);
    EXPECT_EQ(requests, (QStringList{QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT")}));
    EXPECT_FALSE(panel.error().has_value()) << "the failed EURUSD answer came too late";
    ASSERT_TRUE(panel.detail().has_value());
    EXPECT_EQ(panel.detail()->name, QStringLiteral("BTCUSDT"));
    EXPECT_FALSE(panel.isLoading());
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0852"));
    EXPECT_EQ(charts, (QStringList{QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT")}));

    // Quotes are stored at once and shown on the next frame, then at most once
    // per 200 ms window.
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(2);
    quote.ticker = QStringLiteral("BTCUSDT");
    quote.ask = Decimal::parse(QByteArrayView("1.0900"));
    quote.percent = Decimal::parse(QByteArrayView("-0.5"));
    panel.updateQuote(quote);
    quote.marketType = WireEnum<MarketTypeEnum>(0);
    quote.ask = Decimal::parse(QByteArrayView("9"));
    panel.updateQuote(quote);
    EXPECT_EQ(panel.live().ask, Decimal::parse(QByteArrayView("1.09"))) << "another market's quote is ignored";
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0852"));
    clock.advanceBy(2 * DisplayFrames::interval);
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0900")) << "shown on the tick's frame";
    clock.advanceBy(ChartPanel::repaintWindow);
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0900"));
    EXPECT_FALSE(panel.header().up);

    // Removing the active tab reloads the newly active one, live values cleared.
    panel.setInputs(inputs({eurusd}, 0));
    EXPECT_FALSE(panel.live().ask.has_value());
    EXPECT_FALSE(panel.detail().has_value());
    clock.advanceBy(50ms);
    EXPECT_EQ(panel.error(), QStringLiteral("行情详情暂不可用"));
    EXPECT_EQ(requests.size(), 3);
    EXPECT_EQ(panel.header().price, QStringLiteral("\u2014"));
}

// The trade chart over the panel, on scripted minute candles of EURUSD:
// its controller is the one the chart views of the application find.
class ChartPanelChartTest : public ChartPanelTest {
protected:
    void SetUp() override
    {
        pages.answer(test::minutes(test::utc("2024-05-06T09:00:00Z"), 3));
        KLineLogic::Services logicServices;
        logicServices.requestPage = pages.function();
        logicServices.requestStudies = [](const KLineListPtr &, const std::vector<int> &) {};
        logicServices.registry = &registry;
        logicServices.syncSubscriptions = [] {};
        DependencyContainer::instance().put(
            std::make_shared<KLineLogic>(eurusd, KLineLogic::Options{KlineTypeEnum::oneMinute}, logicServices),
            {.tag = KlineChartWidgets::controllerTag(eurusd)});
        clock.runPending();
    }
    void TearDown() override { DependencyContainer::instance().reset(); }

    // A shown panel whose chart view is made by the given one.
    std::unique_ptr<ChartPanel> shownPanel(std::function<QWidget *(const InstrumentKey &, int)> chartView)
    {
        ChartPanelServices s = services();
        s.chartView = std::move(chartView);
        auto panel = std::make_unique<ChartPanel>(inputs({eurusd}, 0), std::move(s));
        panel->resize(1200, 700);
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        // The detail's answer, and the toolbar's fade to the chart's period.
        runFrames(30);
        return panel;
    }
    // Display frames on the clock, each painted.
    void runFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            clock.advanceBy(DisplayFrames::interval);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::sendPostedEvents();
        }
    }
    static KChartWidget *chartOf(const ChartPanel &panel)
    {
        const auto *chart = dynamic_cast<KlineChartWidgets *>(panel.chartView());
        return chart ? chart->priceChart()->chartView() : nullptr;
    }
    // Where the header's price, change and percentage stand on it.
    static QRegion rollingFigures(const QWidget &header)
    {
        QRegion figures;
        for (const ChromeNumber *number : header.findChildren<ChromeNumber *>()) {
            if (!number->parentWidget()->inherits("tavrin::QuoteStat"))
                figures += QRect(number->mapTo(&header, QPoint()), number->size());
        }
        return figures;
    }
    static QImage shown(const QWidget &window)
    {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static void fireQuote(const char *ask)
    {
        MarketQuoteItem quote;
        quote.marketType = WireEnum<MarketTypeEnum>(qint64(value(MarketTypeEnum::forex)));
        quote.ticker = eurusd.ticker;
        quote.time = test::utc("2024-05-06T09:02:40Z");
        quote.ask = Decimal::parse(QString::fromLatin1(ask));
        eventBus().fire(MarketQuoteEvent(quote));
    }

    test::ScriptedPages pages;
    MarketSubscriptionRegistry registry;
};

// A quote moves the chart's live candle and rolls the header's figures:
// the chart paints the panel's colour beneath itself, the header stands on
// a surface of its own and its figures paint that surface's colour
// themselves, so their frames repaint nothing of the panel's ground nor of
// the header's, and the panel looks as it does with a chart that lets the
// panel's own paint show through.
TEST_F(ChartPanelChartTest, AQuoteRepaintsTheChartAndTheHeaderButNothingOfThePanelsGround)
{
    const auto lightAgain = qScopeGuard([] { ApplicationThemeInstaller::apply(*qApp, Brightness::light); });
    ApplicationThemeInstaller::apply(*qApp, Brightness::dark);
    const auto panel = shownPanel(ChartPanelServices::app().chartView);
    KChartWidget *chart = chartOf(*panel);
    ASSERT_NE(chart, nullptr);
    auto *ground = panel->findChild<TerminalPanel *>();
    ASSERT_NE(ground, nullptr);
    // The header's surface, not the panel's ground (a surface too).
    PanelSurface *header = nullptr;
    for (PanelSurface *surface : panel->findChildren<PanelSurface *>()) {
        if (surface->metaObject() == &PanelSurface::staticMetaObject)
            header = surface;
    }
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(rollingFigures(*header).isEmpty());
    // The same chart view without the panel's colour.
    const auto seeThrough = shownPanel([](const InstrumentKey &instrument, int chartHeight) -> QWidget * {
        return new KlineChartWidgets({}, instrument,
                                     {.key = instrument.text(), .desktopMode = true, .chartHeight = chartHeight});
    });
    ASSERT_FALSE(chartOf(*seeThrough)->testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_EQ(chartOf(*seeThrough)->size(), chart->size());

    // The light scheme is switched to while both are shown.
    const std::vector<std::pair<Brightness, std::vector<const char *>>> runs{
        {Brightness::dark, {"1.16", "1.05", "1.12"}}, {Brightness::light, {"1.19", "1.03", "1.14"}}};
    for (const auto &[scheme, asks] : runs) {
        SCOPED_TRACE(scheme == Brightness::light ? "light" : "dark");
        ApplicationThemeInstaller::apply(*qApp, scheme);
        runFrames(30);
        test::PaintedRegions groundPaints(ground);
        test::PaintedRegions chartPaints(chart);
        for (const char *ask : asks) {
            SCOPED_TRACE(ask);
            test::PaintedRegions headerPaints(header);
            fireQuote(ask);
            QCoreApplication::processEvents();
            runFrames(12);
            // Where a figure stands the header is never painted: the figure
            // paints its ground itself (a figure that narrows leaves the
            // header to paint what it no longer covers).
            EXPECT_TRUE(headerPaints.painted.intersected(rollingFigures(*header)).isEmpty())
                << "the header's surface painted under its rolling figures";
            EXPECT_TRUE(shown(*panel) == shown(*seeThrough))
                << "the chart over its own paint of the panel's colour looks different";
        }
        EXPECT_FALSE(chartPaints.painted.isEmpty()) << "the glide painted no frame";
        EXPECT_NE(panel->header().price, QStringLiteral("\u2014")) << "the header showed no quote";
        const QRect groundPainted = groundPaints.painted.boundingRect();
        EXPECT_TRUE(groundPaints.painted.isEmpty())
            << "the panel's ground painted " << groundPainted.width() << "x" << groundPainted.height() << " at "
            << groundPainted.y();
    }
}

// The region of each paint a widget is given, one by one.
class PaintsOneByOne : public QObject {
public:
    explicit PaintsOneByOne(QWidget *widget) { widget->installEventFilter(this); }

    std::vector<QRegion> paints;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
};

// A quote past the top or the bottom of the chart's price range moves the
// range once, to where the glide ends, at the glide's first step: one frame
// redraws the whole chart, and the glide's steps repaint only the live
// candle's region, always inside the pane. At the end the chart shows what
// a new chart of the same candles shows.
TEST_F(ChartPanelChartTest, AQuotePastThePriceRangeRedrawsTheChartOnceAndTheGlideOnlyItsLiveCandle)
{
    const auto panel = shownPanel(ChartPanelServices::app().chartView);
    KChartWidget *chart = chartOf(*panel);
    ASSERT_NE(chart, nullptr);
    const std::shared_ptr<KLineLogic> logic = dynamic_cast<KlineChartWidgets &>(*panel->chartView()).logic();
    struct Case {
        const char *name;
        bool isLine;
        const char *ask;
    };
    // Each quote passes every price before it (the candles span 1.00 to 1.20).
    const std::vector<Case> cases{{"line, a new high", true, "1.31"},
                                  {"line, a new low", true, "0.88"},
                                  {"candles, a new high", false, "1.36"},
                                  {"candles, a new low", false, "0.84"}};
    for (const Case &quote : cases) {
        SCOPED_TRACE(quote.name);
        logic->setIsLine(quote.isLine);
        runFrames(30);
        PaintsOneByOne frames(chart);
        fireQuote(quote.ask);
        QCoreApplication::processEvents();
        // The studies' answer comes before the glide's first step: the
        // candle is drawn as it was until then, so nothing repaints off the
        // fade's frames.
        logic->refreshCandles();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(frames.paints.empty()) << "a refresh before the glide's first step repainted the chart";
        int steps = 0;
        while (logic->isAnimating() && steps < 100) {
            runFrames(1);
            ++steps;
            const KLineEntity &live = *logic->candles().value()->back();
            const ValueRange &range = chart->painter()->ranges().main;
            EXPECT_TRUE(range.top >= live.high && range.bottom <= live.low)
                << "the live candle " << live.low << " to " << live.high << " left the pane's range " << range.bottom
                << " to " << range.top;
        }
        ASSERT_FALSE(logic->isAnimating());
        runFrames(8);
        const QRegion whole(chart->rect());
        int wholeFrames = 0;
        for (const QRegion &painted : frames.paints) {
            if (painted == whole) {
                ++wholeFrames;
                continue;
            }
            double area = 0;
            for (const QRect &part : painted)
                area += double(part.width()) * part.height();
            EXPECT_LT(area / (double(chart->width()) * chart->height()), 0.25) << "a glide step's share of the chart";
        }
        EXPECT_EQ(wholeFrames, 1) << "of " << frames.paints.size() << " frames";
        EXPECT_GE(int(frames.paints.size()) - wholeFrames, 2) << "the glide's steps";

        KChartWidget fresh(chart->inputs());
        fresh.resize(chart->size());
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        EXPECT_TRUE(fresh.painter()->ranges() == chart->painter()->ranges());
        const QImage shownChart = shown(*panel).copy(QRect(chart->mapTo(panel.get(), QPoint()), chart->size()));
        EXPECT_TRUE(shownChart == shown(fresh)) << "the chart after the glide differs from a new one";
    }
}

} // namespace
} // namespace tavrin
