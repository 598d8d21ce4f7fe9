/*
 * Builds the heat map panel and keeps three pages in one stack: a spinner, a retry button and the
 * treemap. Clicks and new inputs go to the shared state, whose change callback calls
 * requestRefresh(); refresh() then reads the state back and rewrites the texts, the styles and the
 * page shown. The map pulls its tiles through a weak reference to that state and hands a picked
 * ticker back through a queued call. The constructor first builds the widgets, then refreshes
 * once, and only then sets the state up and starts the watches.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_sectors_panel.h"

#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_heat_map_view.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>

namespace tavrin {

namespace {

QPushButton *metricButtonFor(const QString &metric, QWidget *parent)
{
    // The button gets no text or style here: refresh() sets both, since they depend on the
    // language, the palette and the current metric.
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("heatMetric-") + metric);
    button->setFixedHeight(25);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    return button;
}

} // namespace

MarketSectorsPanel::MarketSectorsPanel(MarketSectorsInputs inputs, MarketWatchlistServices services, QWidget *parent)
    : MarketPanelFrame(followsScheme | followsLanguage, parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("marketSectors"));
    // The state follows the quotes while the panel is shown, and the view
    // refreshes only while shown.
    state_ = std::make_shared<MarketSectorsState>(std::move(services), inputs_.marketType, [this] { requestRefresh(); });

    // The metric buttons and the legend sit on a line of their own: the
    // title row's right end belongs to the dock frame's controls, and
    // beside the title a panel of this width would cut them.
    auto *metricLine = new QWidget;
    metricLine->setFixedHeight(27);
    auto *metricRow = new QHBoxLayout(metricLine);
    metricRow->setContentsMargins(5, 0, 11, 2);
    metricRow->setSpacing(0);
    marketValueButton_ = metricButtonFor(heatMetric::marketValue, metricLine);
    volumeButton_ = metricButtonFor(heatMetric::volume, metricLine);
    for (QPushButton *button : {marketValueButton_, volumeButton_}) {
        const QString metric = button == marketValueButton_ ? heatMetric::marketValue : heatMetric::volume;
        // The metric is copied into the handler, as the loop's own variable is gone by the time of
        // a click.
        connect(button, &QPushButton::clicked, this, [this, metric] { state_->setMetric(metric); });
        metricRow->addWidget(button, 0, Qt::AlignVCenter);
    }
    metricRow->addStretch(1);
    // The legend below them, where its whole text fits.
    auto *strips = new QWidget;
    auto *stripColumn = flushColumn(strips);
    stripColumn->addWidget(metricLine);
    auto *legendLine = new QWidget(strips);
    legendLine->setFixedHeight(20);
    auto *legendRow = new QHBoxLayout(legendLine);
    legendRow->setContentsMargins(11, 0, 11, 4);
    legend_ = new ChromeLabel({}, 10, &TradeDeskPalette::muted, legendLine);
    // refresh() hands the legend text that is already translated and joined from parts, so the
    // label must not look it up again.
    legend_->setTranslated(false);
    legendRow->addWidget(legend_, 1, Qt::AlignVCenter);
    stripColumn->addWidget(legendLine);
    QWidget *header = PanelHeader::above(QStringLiteral("板块热力图"), strips);

    auto *body = new QWidget;
    body_ = new QStackedLayout(body);
    spinner_ = new QWidget(body);
    auto *spinnerBox = new QHBoxLayout(spinner_);
    spinnerBox->addWidget(new ProgressRing({.diameter = 18, .stroke = 2, .color = &TradeDeskPalette::accent}), 0,
                          Qt::AlignCenter);
    retry_ = new QPushButton(body);
    retry_->setObjectName(QStringLiteral("heatMapRetry"));
    retry_->setFlat(true);
    retry_->setCursor(Qt::PointingHandCursor);
    connect(retry_, &QPushButton::clicked, this, [this] { state_->load(); });
    auto *retryBox = new QWidget(body);
    auto *retryRow = new QHBoxLayout(retryBox);
    retryRow->addWidget(retry_, 0, Qt::AlignCenter);
    // The map is a child widget and is destroyed after this panel's own members. The weak pointer
    // lets a late request for tiles find the state gone and get an empty list, and the map does
    // not keep the state alive by itself.
    const std::weak_ptr<MarketSectorsState> weak = state_;
    map_ = new MarketHeatMapView(
        [weak](const QSizeF &size) {
            const auto state = weak.lock();
            return state ? state->tiles(size) : QList<HeatTile>();
        },
        [this](const QString &ticker) {
            // After the click has returned: the destination may build this
            // panel anew on a selection.
            QMetaObject::invokeMethod(
                this,
                [this, ticker] {
                    // A copy: this panel may go inside the call.
                    if (const auto select = inputs_.onSelectSymbol)
                        select({state_->market(), ticker});
                },
                Qt::QueuedConnection);
        },
        body);
    // The order of these calls fixes the page numbers that refresh() and notice() rely on: 0 is
    // the spinner, 1 the retry box, 2 the map.
    body_->addWidget(spinner_);
    body_->addWidget(retryBox);
    body_->addWidget(map_);

    setFramed(new TerminalPanel(body, {}, header));

    // Every widget refresh() touches exists by now, so this first pass can fill in the texts and
    // pick a page before setUp() runs.
    refresh();
    state_->setUp();
    // After the refresh-when-shown watch, so that it runs first: shown
    // again, the state catches up and refreshes the panel once.
    new PanelShownWatch(*this, [this](bool shown) { state_->setShown(shown); });
    startFollowing();
}

MarketSectorsPanel::~MarketSectorsPanel()
{
    // Both calls need the panel still whole: the watch's callback uses state_, and the state's
    // change callback holds a bare this. The state is shared, so dropping the panel's pointer
    // alone would not prove that it is gone.
    PanelShownWatch::end(*this);
    state_->detachView();
}

void MarketSectorsPanel::setInputs(MarketSectorsInputs inputs)
{
    // The tap handler reads inputs_ when it runs, so a new onSelectSymbol takes effect without
    // rebuilding the map. The market is read from the member, because the argument has been moved
    // from.
    inputs_ = std::move(inputs);
    state_->setMarket(inputs_.marketType);
}

QPushButton *MarketSectorsPanel::metricButton(const QString &metric) const
{
    // There is no null answer: any name other than the market value metric yields the volume
    // button.
    return metric == heatMetric::marketValue ? marketValueButton_ : volumeButton_;
}

QString MarketSectorsPanel::legend() const { return legend_->text(); }

// The page decides, not the text: the retry button keeps its last text while another page is
// shown.
QString MarketSectorsPanel::notice() const { return body_->currentIndex() == 1 ? retry_->text() : QString(); }

void MarketSectorsPanel::refresh()
{
    for (QPushButton *button : {marketValueButton_, volumeButton_}) {
        const QString metric = button == marketValueButton_ ? heatMetric::marketValue : heatMetric::volume;
        const bool current = metric == state_->metric();
        button->setText(fullDesktopText(metric));
        // The button that is not current keeps a 2 px border too, only transparent, so its text
        // does not shift when the underline moves.
        button->setStyleSheet(
            QStringLiteral("QPushButton { border: none; border-bottom: 2px solid %1; border-radius: 0; "
                           "padding: 0 7px; font-size: 11px; background: transparent; %2 }")
                .arg(current ? TradeDeskPalette::accent(this).name() : QStringLiteral("transparent"),
                     TradeDeskPalette::colorRule(current ? TradeDeskPalette::text(this)
                                                         : TradeDeskPalette::muted(this))));
    }
    const QString colour = fullDesktopText(QStringLiteral("颜色：涨跌幅"));
    // Each part is translated by itself and joined afterwards. By volume the legend names the
    // area's metric and then the colour; by market value it says that no such data exists in place
    // of an area.
    legend_->setSource(state_->metric() == heatMetric::marketValue
                           ? fullDesktopText(QStringLiteral("暂无市值数据")) + QStringLiteral(" · ") + colour
                           : fullDesktopText(QStringLiteral("面积：")) + fullDesktopText(state_->metric())
                                 + QStringLiteral(" · ") + colour);
    // Items come first: while there are some, a reload or an error leaves the map on screen. Only
    // an empty list shows the spinner, or the button once nothing is loading.
    if (state_->items().isEmpty() && state_->loading()) {
        body_->setCurrentIndex(0);
    } else if (state_->items().isEmpty()) {
        // The same button serves a failed load and an empty market; without an error the text
        // falls back to the state's empty notice.
        retry_->setText(fullDesktopText(state_->error().value_or(MarketSectorsState::empty)));
        retry_->setIcon(sharpBoxIcon(Icon::marketRefresh, TradeDeskPalette::muted(this), 14));
        retry_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 12px; "
                                             "font-size: 11px; %1 }")
                                  .arg(TradeDeskPalette::colorRule(TradeDeskPalette::muted(this))));
        body_->setCurrentIndex(1);
    } else {
        body_->setCurrentIndex(2);
        map_->refresh();
    }
}

} // namespace tavrin
