/*
 * Joins a state that holds the instrument and its price figures to a framed title, a figures label
 * and one candle chart widget. The state reports changes through the callback given when it is
 * made, and refresh() then reads title, text and colour back from it. That path leaves the chart
 * alone: rebuildChart() makes or drops it, run by the constructor and by setInstrument().
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chart/market_chart_panel.h"

#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Built at the first call and kept until the program ends, so the returned reference stays valid.
const QList<KlineTypeEnum> &chartPeriods()
{
    static const QList<KlineTypeEnum> periods{KlineTypeEnum::realTime,      KlineTypeEnum::oneMinute,
                                              KlineTypeEnum::fiveMinute,    KlineTypeEnum::fifteenMinute,
                                              KlineTypeEnum::oneHour,       KlineTypeEnum::oneDay,
                                              KlineTypeEnum::oneWeek};
    return periods;
}

} // namespace

MarketChartServices MarketChartServices::app()
{
    MarketChartServices services;
    // The detail comes the way the trade desk's chart loads it.
    services.loadDetail = ChartPanelServices::app().loadDetail;
    services.chartView = [](const InstrumentKey &instrument, const QString &key) -> QWidget * {
        return new KlineChartWidgets(chartPeriods(), instrument, {.key = key, .desktopMode = true});
    };
    return services;
}

MarketChartPanel::MarketChartPanel(InstrumentKey instrument, MarketChartServices services, QWidget *parent)
    : MarketPanelFrame(followsScheme, parent), services_(std::move(services)),
      figures_(new ChromeLabel(QString(), 11, &TradeDeskPalette::text))
{
    setObjectName(QStringLiteral("marketChartPanel"));
    // Quotes keep the state current; the view follows only while shown.
    state_ = std::make_shared<MarketChartState>(instrument, services_.loadDetail, [this] { requestRefresh(); });
    figures_->setTranslated(false);
    figures_->setWeight(QFont::Bold);
    // Both content and figures_ start without a parent; the MarketPanel made below takes them into
    // its own widgets, and they are destroyed with it.
    auto *content = new QWidget;
    body_ = flushColumn(content);
    notice_ = new ChromeLabel(QStringLiteral("选择市场标的查看图表"), 11, &TradeDeskPalette::muted, content);
    notice_->setAlignment(Qt::AlignCenter);
    body_->addWidget(notice_, 1);
    frame_ = new MarketPanel(content, instrument.ticker, figures_, /*translate=*/false);
    setFramed(frame_);
    rebuildChart();
    refresh();
    state_->setUp();
    // The refresh-when-shown watch first, so that the state's watch, made
    // after it, runs before it: shown again, the state catches up and the
    // panel refreshes once.
    requestRefresh();
    new PanelShownWatch(*this, [this](bool shown) { state_->setShown(shown); });
    // The figures' colour is the theme's.
    startFollowing();
}

MarketChartPanel::~MarketChartPanel() { PanelShownWatch::end(*this); }

void MarketChartPanel::setInstrument(InstrumentKey instrument)
{
    // The state comes first, since rebuildChart() and refresh() read the new instrument from it.
    state_->setInstrument(std::move(instrument));
    rebuildChart();
    refresh();
}

void MarketChartPanel::refresh()
{
    frame_->setTitle(state_->symbol());
    figures_->setSource(state_->figuresText());
    figures_->setFixedColor(TradeDeskPalette::direction(state_->rising(), this));
}

void MarketChartPanel::rebuildChart()
{
    // An empty symbol gives an empty key, which stands for no instrument: the chart goes and the
    // notice shows.
    const QString key = state_->symbol().isEmpty() ? QString() : MarketChartState::chartKey(state_->instrument());
    // The same key keeps the running chart. If the widget was destroyed elsewhere, the QPointer is
    // null and an unchanged key still builds a new one; with an empty key there is nothing to
    // build.
    if (key == chartKey_ && (chart_ || key.isEmpty()))
        return;
    chartKey_ = key;
    // Deleting the widget also takes it out of body_ and nulls the QPointer, so the column holds
    // at most one chart and chart_ stays null on the early return below.
    delete chart_;
    notice_->setVisible(key.isEmpty());
    if (key.isEmpty() || !services_.chartView)
        return;
    chart_ = services_.chartView(state_->instrument(), key);
    body_->addWidget(chart_, 1);
}

} // namespace tavrin
