/*
 * Shows one active instrument out of a list: a strip of tabs, a header of figures and a chart
 * widget made by the services. Clicks on tabs do not change the panel; they go out through
 * onSelect and onRemove, and the outcome comes back through setInputs(), which reloads when one
 * active instrument gives way to another. The detail arrives from a coroutine that may outlast the
 * panel or the selection, so it checks both before writing. Quotes from the event bus overwrite
 * live_ and request a repaint, and repaintHeader() merges them with the detail.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"

#include "app/data/providers/api_provider.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/full_desktop_instrument_icon.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/quote_stat.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/events/market_events.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/widgets/containers/progress_ring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kTabHeight = 35;
// Serves both as the value of error_ and as the fixed text of errorLine_; a failure only switches
// that line's visibility.
const QString kDetailError = QStringLiteral("行情详情暂不可用");

// One chart tab: the ticker and a close cross; a click selects it.
class ChartSymbolTab : public QWidget {
public:
    // A tab never changes its selection: rebuildTabs() makes new tabs instead, so `selected` is
    // used once for the label here and kept only for painting.
    ChartSymbolTab(const InstrumentKey &instrument, bool selected, std::function<void()> onTap,
                   std::function<void()> onClose, QWidget *parent)
        : QWidget(parent), selected_(selected), onTap_(std::move(onTap))
    {
        setObjectName(QStringLiteral("chartTab-") + instrument.ticker);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 6, 0);
        row->setSpacing(4);
        auto *ticker = new ChromeLabel(instrument.ticker, 12, &TradeDeskPalette::text, this);
        ticker->setTranslated(false);
        ticker->setWeight(selected ? QFont::DemiBold : QFont::Medium);
        if (!selected)
            ticker->setColorRole(&TradeDeskPalette::muted);
        row->addWidget(ticker);
        auto *close = new QToolButton(this);
        close->setObjectName(QStringLiteral("chartTabClose"));
        close->setText(QStringLiteral("\u00D7"));
        close->setAutoRaise(true);
        close->setToolTip(fullDesktopText(QStringLiteral("关闭 ")) + instrument.ticker);
        close->setFixedSize(18, 18);
        close->setFont(chromeFont(13));
        close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; %1 }")
                                 .arg(TradeDeskPalette::colorRule(TradeDeskPalette::muted(this))));
        // The button takes its own mouse events, so a click on the cross does not also reach the
        // tab's release handler and select it.
        connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
            if (onClose)
                onClose();
        });
        row->addWidget(close);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must fall inside the tab, so a press that is dragged off it selects nothing.
        // The position is checked because Qt sends the release to the widget that was pressed,
        // wherever the pointer is.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (selected_) {
            painter.fillRect(rect(), TradeDeskPalette::selectedTab(this));
            painter.fillRect(QRect(0, height() - 2, width(), 2), TradeDeskPalette::accent(this));
        }
        // Drawn last, so it stays visible over the selected fill. It is inset by 6 px at both
        // ends: in a tab 35 px high it runs for 23 px.
        painter.fillRect(QRect(width() - 1, 6, 1, height() - 12), TradeDeskPalette::line(this));
    }

private:
    bool selected_;
    std::function<void()> onTap_;
};

const QList<KlineTypeEnum> &chartPeriods()
{
    static const QList<KlineTypeEnum> periods{
        KlineTypeEnum::realTime,     KlineTypeEnum::oneMinute, KlineTypeEnum::fiveMinute, KlineTypeEnum::fifteenMinute,
        KlineTypeEnum::thirtyMinute, KlineTypeEnum::oneHour,   KlineTypeEnum::fortHour,   KlineTypeEnum::oneDay,
        KlineTypeEnum::oneWeek,      KlineTypeEnum::oneMonth};
    return periods;
}

} // namespace

ChartPanelServices ChartPanelServices::app()
{
    ChartPanelServices services;
    // The lambda captures nothing and takes the request by value. A coroutine's parameters are
    // kept in its frame across a suspension, while captures would live in the lambda object and
    // could be gone by then.
    services.loadDetail = [](TickerDTO request) -> QCoro::Task<TickerDetailDTO> {
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        auto call = api->marketGetTickerDetail(request);
        co_return (co_await std::move(call)).data;
    };
    services.chartView = [](const InstrumentKey &instrument, int chartHeight) -> QWidget * {
        // Market and ticker together form the key, since a ticker alone may occur on more than one
        // market.
        return new KlineChartWidgets(chartPeriods(), instrument,
                                     {.key = wireKey(instrument.market) + u':' + instrument.ticker,
                                      .showVol = true,
                                      .desktopMode = true,
                                      .chartHeight = chartHeight,
                                      .surface = &TradeDeskPalette::panel});
    };
    return services;
}

ChartPanel::ChartPanel(ChartPanelInputs inputs, ChartPanelServices services, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), services_(std::move(services))
{
    setObjectName(QStringLiteral("chartPanel"));
    auto *body = new QWidget;
    auto *column = flushColumn(body);

    auto *strip = new QWidget(body);
    strip->setFixedHeight(kTabHeight);
    tabRow_ = new QHBoxLayout(strip);
    tabRow_->setContentsMargins(0, 0, 0, 0);
    tabRow_->setSpacing(0);
    spinner_ = new ProgressRing({.diameter = 14, .stroke = 2, .color = &TradeDeskPalette::accent}, strip);
    // The spinner and the stretch stay at the end of the row: rebuildTabs() inserts the tabs at
    // indexes 0 to n-1, ahead of them.
    tabRow_->addWidget(spinner_, 0, Qt::AlignVCenter);
    tabRow_->addStretch(1);
    column->addWidget(strip);

    // The header's figures roll at every quote: on a surface of its own,
    // their frames repaint that and not the whole panel's ground.
    auto *header = new PanelSurface(body);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 6, 12, 6);
    headerRow->setSpacing(12);
    auto *left = new QWidget(header);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(2);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    icon_ = new FullDesktopInstrumentIcon(QString(), 20, left);
    name_ = new ChromeLabel(QString(), 12, &TradeDeskPalette::text, left);
    name_->setTranslated(false);
    name_->setWeight(QFont::DemiBold);
    nameRow->addWidget(icon_);
    nameRow->addWidget(name_, 1);
    leftColumn->addLayout(nameRow);
    auto *priceRow = new QHBoxLayout;
    priceRow->setSpacing(8);
    price_ = new ChromeNumber(20, Qt::AlignLeading | Qt::AlignVCenter, left);
    price_->setWeight(700);
    change_ = new ChromeNumber(11, Qt::AlignLeading | Qt::AlignVCenter, left);
    percent_ = new ChromeNumber(11, Qt::AlignLeading | Qt::AlignVCenter, left);
    // They stand on the header's surface: each paints its colour itself and
    // rolls alone, not the header and its columns beneath it.
    for (ChromeNumber *number : {price_, change_, percent_})
        number->setGround({&TradeDeskPalette::panel});
    priceRow->addWidget(price_);
    priceRow->addWidget(change_, 0, Qt::AlignBottom);
    priceRow->addWidget(percent_, 0, Qt::AlignBottom);
    priceRow->addStretch(1);
    leftColumn->addLayout(priceRow);
    errorLine_ = new ChromeLabel(kDetailError, 10, &TradeDeskPalette::muted, left);
    leftColumn->addWidget(errorLine_);
    headerRow->addWidget(left, 5);
    auto *right = new QWidget(header);
    auto *stats = new QHBoxLayout(right);
    stats->setContentsMargins(0, 0, 0, 0);
    stats->setSpacing(8);
    stats->addStretch(1);
    // repaintHeader() fills these by position, so the order here (open, high, low, amplitude,
    // volume) must match its list of figures.
    for (const char16_t *label : {u"开盘", u"最高", u"最低", u"振幅", u"成交量"}) {
        auto *stat = new QuoteStat(QString::fromUtf16(label), QString(), std::nullopt, right);
        stats_.append(stat);
        stats->addWidget(stat);
    }
    headerRow->addWidget(right, 6);
    column->addWidget(header);

    auto *area = new QWidget(body);
    chartArea_ = new QVBoxLayout(area);
    chartArea_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalPanel(body));

    // The handler calls through this, so the subscription is kept as a member and goes when the
    // panel goes.
    quoteSubscription_ =
        eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) { updateQuote(event.data); });
    // The load comes last because a QCoro task runs at once up to its first suspension, and
    // loadDetail() touches the tabs and the header before it gets there.
    rebuildTabs();
    rebuildChart();
    repaintHeader();
    startLoad();
}

ChartPanel::~ChartPanel() = default;

int ChartPanel::activeIndex() const
{
    return ChartQuoteHeader::clampedIndex(inputs_.activeIndex, inputs_.instruments.size());
}

std::optional<InstrumentKey> ChartPanel::activeInstrument() const
{
    // Clamping cannot give an empty list a valid index, so that case is answered before at() is
    // called.
    if (inputs_.instruments.isEmpty())
        return std::nullopt;
    return inputs_.instruments.at(activeIndex());
}

void ChartPanel::setInputs(ChartPanelInputs inputs)
{
    // Taken before the move, as activeInstrument() reads inputs_. Instruments are compared, not
    // indexes: going from [A, B] with index 1 to [B] with index 0 keeps B active, so only the tabs
    // are rebuilt, while going from index 0 to 1 in [A, B] loads B.
    const std::optional<InstrumentKey> before = activeInstrument();
    inputs_ = std::move(inputs);
    const std::optional<InstrumentKey> after = activeInstrument();
    // Rebuilt on every call, since the list or the selected tab may differ even where the active
    // instrument does not.
    rebuildTabs();
    if (before && after && before != after) {
        // Without this the new instrument's header would show the previous one's figures until its
        // own detail arrives.
        detail_.reset();
        live_ = {};
        rebuildChart();
        repaintHeader();
        startLoad();
    }
}

void ChartPanel::selectTab(int index)
{
    // Only reports the wish: inputs_.activeIndex stays as it is until the owner answers with
    // setInputs().
    if (index >= 0 && index < inputs_.instruments.size() && inputs_.onSelect)
        inputs_.onSelect(index);
}

void ChartPanel::startLoad()
{
    const std::optional<InstrumentKey> instrument = activeInstrument();
    if (!instrument || !services_.loadDetail)
        return;
    startDetached(loadDetail(this, *instrument), QStringLiteral("chart detail load"));
}

// Static, with a guarded pointer and a copied instrument, because the panel can be destroyed or
// switched while the request is under way; a member coroutine would resume on a bare this.
QCoro::Task<void> ChartPanel::loadDetail(QPointer<ChartPanel> self, InstrumentKey instrument)
{
    // `self` needs no check before the co_await: startLoad() passes a live panel and the task
    // starts at once. The tabs are rebuilt to show the spinner, the header to drop an earlier
    // error line.
    self->loading_ = true;
    self->error_.reset();
    self->rebuildTabs();
    self->repaintHeader();
    TickerDTO request;
    request.ticker = instrument.ticker;
    if (const std::optional<MarketTypeEnum> market = marketTypeEnum(instrument.market))
        request.market = *market;
    std::optional<TickerDetailDTO> answer;
    bool failed = false;
    try {
        auto call = self->services_.loadDetail(request);
        answer = co_await std::move(call);
    } catch (...) {
        // Only noted here, so that the one check below discards a late failure as well as a late
        // answer.
        failed = true;
    }
    // An answer for an instrument no longer active changes nothing.
    if (!self || self->activeInstrument() != instrument)
        co_return;
    // A failure leaves detail_ alone: the header is still built from what is held and from live
    // quotes, with the error line shown beneath.
    if (failed)
        self->error_ = kDetailError;
    else
        self->detail_ = std::move(answer);
    // A load that returned above leaves this flag as it is, so a late answer for A cannot hide the
    // spinner while B is loading.
    self->loading_ = false;
    self->rebuildTabs();
    self->repaintHeader();
}

void ChartPanel::updateQuote(const MarketQuoteItem &quote)
{
    const std::optional<InstrumentKey> instrument = activeInstrument();
    if (!instrument)
        return;
    const std::optional<MarketTypeEnum> market = marketTypeEnum(instrument->market);
    // Market and ticker must both match, since the bus handler passes on every quote event and the
    // same ticker may exist on another market.
    if (!market || quote.marketType != value(*market) || quote.ticker != instrument->ticker)
        return;
    // The values are stored at once but painted through the repaint window. A repaint reads
    // whatever live_ holds by then, so quotes that follow each other quickly overwrite one another
    // and the last one is what shows.
    live_ = {quote.ask, quote.change, quote.percent};
    headerRepaint_.request();
}

void ChartPanel::rebuildTabs()
{
    for (QWidget *tab : std::as_const(tabs_)) {
        tabRow_->removeWidget(tab);
        // This may run inside a click on one of these very tabs, if the owner answers onSelect or
        // onRemove with setInputs() directly. deleteLater() keeps the tab alive until its handler
        // has returned, and hiding takes it off the screen meanwhile.
        tab->hide();
        tab->deleteLater();
    }
    tabs_.clear();
    const int active = activeIndex();
    for (int i = 0; i < inputs_.instruments.size(); ++i) {
        // The handlers keep a plain index. It stays true because setInputs() rebuilds all tabs
        // whenever it replaces the list.
        auto *tab = new ChartSymbolTab(
            inputs_.instruments.at(i), i == active, [this, i] { selectTab(i); },
            [this, i] {
                if (inputs_.onRemove)
                    inputs_.onRemove(i);
            },
            tabRow_->parentWidget());
        tabRow_->insertWidget(i, tab);
        tabs_.append(tab);
    }
    // The spinner shares the strip, which is why loadDetail() calls this method each time it
    // changes loading_.
    spinner_->setVisible(loading_);
}

void ChartPanel::rebuildChart()
{
    const std::optional<InstrumentKey> instrument = activeInstrument();
    const QString key = instrument ? instrument->text() : QString();
    // The same instrument keeps its chart widget. Without a chart the method goes on even for an
    // equal key, so the first call gets through although chartKey_ and the key of an empty list
    // are both empty.
    if (key == chartKey_ && chart_)
        return;
    chartKey_ = key;
    if (chart_) {
        chartArea_->removeWidget(chart_);
        chart_->hide();
        chart_->deleteLater();
        chart_ = nullptr;
    }
    // The old chart is already gone here, so without an instrument or a factory the area stays
    // empty and chartView() returns null.
    if (!instrument || !services_.chartView)
        return;
    const int available = chartArea_->parentWidget()->height();
    chart_ = services_.chartView(*instrument, ChartQuoteHeader::chartHeight(available));
    if (chart_)
        chartArea_->addWidget(chart_);
}

void ChartPanel::repaintHeader()
{
    const std::optional<InstrumentKey> instrument = activeInstrument();
    header_ = ChartQuoteHeader::of(detail_, live_, instrument ? instrument->ticker : QString());
    // Passed along with each rolling figure, so that a value of another instrument can be told
    // from a new value of the same one.
    const QVariant identity = instrument ? instrument->text() : QString();
    // One direction colours price, change and percent alike. The colour is read from the palette
    // at each repaint and not stored.
    const QColor tone = header_.up ? TradeDeskPalette::gain(this) : TradeDeskPalette::loss(this);
    icon_->setIcon(header_.logo);
    name_->setSource(header_.name);
    price_->setValue(header_.price, tone, identity);
    change_->setValue(header_.change, tone, identity);
    // A missing percent hides its number, and the empty text set next keeps the old figure from
    // staying in it.
    percent_->setVisible(header_.percent.has_value());
    percent_->setValue(header_.percent.value_or(QString()), tone, identity);
    errorLine_->setVisible(error_.has_value());
    // One entry per element of stats_, in the same order, as the loop below indexes both together.
    // High and low keep the gain and loss colours whichever way the price moves; the others pass
    // no colour.
    const QList<std::pair<QString, std::optional<QColor>>> figures{
        {header_.open, std::nullopt},
        {header_.high, TradeDeskPalette::gain(this)},
        {header_.low, TradeDeskPalette::loss(this)},
        {header_.amplitude, std::nullopt},
        {header_.volume, std::nullopt}};
    for (qsizetype i = 0; i < stats_.size(); ++i)
        stats_[i]->setValue(figures.at(i).first, figures.at(i).second);
}

} // namespace tavrin
