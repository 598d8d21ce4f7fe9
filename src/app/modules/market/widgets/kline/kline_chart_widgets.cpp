/*
 * Assembles one instrument's candle chart view (toolbars, candle strip, chart area, period tabs)
 * and keeps it in step with a KLineLogic shared through the dependency container. Clicks and picks
 * mostly go to that controller, whose observable values call back the subscriptions made in
 * follow(), which refresh just the parts concerned. The chart gets a complete new set of fields at
 * each refresh, never a partial edit. While the view is hidden behind another, a refresh leaves a
 * stale mark that showEvent works off. The constructor must build the widgets before follow() and
 * the first refreshes, which use them.
 */
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/financial_chart_toolbar.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/chart/financial_realtime_window_picker.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/market/widgets/kline/controllers/chart_order_markers.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/controllers/kline_chart_rules.h"
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/modules/market/widgets/kline/controllers/kline_chart_controls.h"
#include "app/modules/market/widgets/kline/kline_candle_strip.h"
#include "app/modules/market/widgets/kline/kline_chart_control_hooks.h"
#include "app/modules/market/widgets/kline/kline_control_button.h"
#include "app/modules/market/widgets/kline/kline_drawing_tools.h"
#include "app/modules/market/widgets/kline/kline_full_screen_page.h"
#include "app/modules/market/widgets/kline/kline_page_toolbar.h"
#include "app/modules/market/widgets/kline/kline_sub_chart_picker.h"
#include "app/modules/market/widgets/kline/kline_view_support.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Indexes into area_, so they must match the order in which the constructor adds its pages: ring,
// chart, empty notice.
constexpr int kLoadingPage = 0;
constexpr int kChartPage = 1;
constexpr int kEmptyPage = 2;

// The rounded box behind the loading ring and the empty notice: the
// surface at a fraction of its opacity.
class ChartNoticeBox : public QWidget {
public:
    // The layout makes content a child of this box, which then owns it; callers hand over a widget
    // without a parent.
    ChartNoticeBox(double opacity, QWidget *content) : opacity_(opacity)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(content, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Read at each paint rather than stored, so a scheme change needs no more than a repaint.
        // The opacity replaces whatever alpha the surface colour had.
        QColor fill = ColorSchemeExtension::surfaceColor(this);
        fill.setAlphaF(float(opacity_));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(path, fill);
    }

private:
    double opacity_;
};

bool isDark(const QWidget *widget)
{
    return ThemeScope::of(widget)->colorScheme.brightness() == Brightness::dark;
}

} // namespace

// Lookup and registration both go through this tag, so two views share a controller exactly when
// their instruments give the same text.
QString KlineChartWidgets::controllerTag(const InstrumentKey &instrument)
{
    return instrument.text() + QStringLiteral("-kline");
}

KlineChartWidgets::KlineChartWidgets(QList<KlineTypeEnum> periods, InstrumentKey instrument,
                                     KlineChartWidgetsOptions options, QWidget *parent,
                                     DependencyContainer *container)
    : QWidget(parent), askedPeriods_(std::move(periods)), market_(instrument.market),
      ticker_(std::move(instrument.ticker)),
      options_(std::move(options))
{
    setObjectName(options_.key);
    // A null container means the process-wide one. The choice is kept because the hooks and the
    // navigation are looked up again later, at the time of use.
    registry_ = container ? container : &DependencyContainer::instance();
    DependencyContainer &registry = *registry_;
    KLineLogic::Options logicOptions;
    logicOptions.useDesktopPreferences = options_.desktopMode;
    // Every view of the instrument shares the controller registered first.
    const InstrumentKey key{market_, ticker_};
    // The key is built anew from the members because the parameter's ticker was moved out in the
    // initialiser list.
    const QString tag = controllerTag(key);
    logic_ = registry.tryFind<KLineLogic>(tag);
    // The options count only for the view that registers the controller. A later view of the same
    // instrument takes it as it stands, even if its own desktopMode differs.
    if (!logic_)
        logic_ = registry.put(std::make_shared<KLineLogic>(key, logicOptions), {.tag = tag});

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A compact view gets neither toolbar, and one outside desktop mode gets no desktop toolbar.
    // The refresh functions therefore test these pointers before using them.
    if (!options_.compactDesktop) {
        pageToolbar_ = new KlinePageToolbar(logic_, options_.showVol, this);
        pageToolbar_->onSettings = [this] { startDetached(pickSubChart(), QStringLiteral("sub-chart picker")); };
        pageToolbar_->onFullScreen = [this] { toggleFullScreen(false); };
        column->addWidget(pageToolbar_);
        if (options_.desktopMode) {
            buildDesktopToolbar();
            column->addWidget(desktopToolbar_);
        }
    }
    strip_ = new KlineCandleStrip(this);
    column->addWidget(strip_);

    // The three pages go in by the order of the page constants above. ProgressRing, chart and
    // notice start without a parent and are adopted when added.
    area_ = new QStackedWidget(this);
    auto *ring = new ProgressRing(ProgressRing::Look{.diameter = 24, .stroke = 2}, nullptr);
    area_->addWidget(new ChartNoticeBox(0.32, ring));
    chart_ = new FinancialPriceChart(FinancialPriceChartFields{}, nullptr);
    chart_->setContentsMargins(0, 0, options_.desktopMode ? 12 : 0, 0);
    area_->addWidget(chart_);
    auto *empty = new FinancialText(QStringLiteral("暂无图表数据"));
    area_->addWidget(new ChartNoticeBox(0.24, empty));
    // The stretch gives the area all height left over in the desktop panel; in the other forms
    // refreshForm fixes its height.
    column->addWidget(area_, 1);

    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    column->addWidget(tabs_);
    // Tabs are filled before the signal is connected, so setting up the first tab does not ask the
    // controller for a period.
    buildTabs();
    // Both ways of picking a period end here: a click on a tab, and selectDesktopPeriod moving the
    // current tab. The index is -1 when the bar has no tabs, and a tab naming the controller's
    // present period asks for nothing.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || index >= periods_.size() || periods_[index] == logic_->period().value())
            return;
        startDetached(logic_->klineTableChange(periods_[index]), QStringLiteral("chart period"));
    });

    // If the window is already on screen while this view is being built, refreshChart only marks
    // itself stale and the first showEvent draws. In a window not yet shown it fills the chart
    // right here.
    follow();
    refreshIndicatorTools();
    refreshForm();
    refreshChart();
}

// Widgets are nested so that desktopRow_ can move: toolArea_ stays with the toolbar, while the row
// inside it, holding the window picker and drawing tools, is lent to the indicator strip and taken
// back by refreshIndicatorTools.
void KlineChartWidgets::buildDesktopToolbar()
{
    desktopToolbar_ = new FinancialChartToolbar(FinancialChartToolbarFields{}, this);
    desktopToolbar_->setObjectName(QStringLiteral("financial-chart"));
    toolArea_ = new QWidget(desktopToolbar_);
    toolAreaLayout_ = new QHBoxLayout(toolArea_);
    toolAreaLayout_->setContentsMargins(0, 0, 0, 0);
    toolAreaLayout_->setSpacing(0);
    desktopRow_ = new QWidget(toolArea_);
    auto *row = new QHBoxLayout(desktopRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(FinancialChartToolbar::sectionGap);
    windowPicker_ = new FinancialRealtimeWindowPicker({}, desktopRow_);
    row->addWidget(windowPicker_);
    desktopDrawing_ = new KlineDrawingTools(logic_, desktopRow_);
    row->addWidget(desktopDrawing_);
    toolAreaLayout_->addWidget(desktopRow_);
    // These two buttons join no layout here; refreshDesktopToolbar hands them to the toolbar as
    // its trailing widgets.
    desktopSettings_ = KlineControlButton::settingsButton(desktopToolbar_);
    desktopFullScreen_ = KlineControlButton::fullScreenButton(desktopToolbar_);
    connect(desktopSettings_, &QAbstractButton::clicked, this, &KlineChartWidgets::openDesktopSettings);
    connect(desktopFullScreen_, &QAbstractButton::clicked, this, [this] { toggleFullScreen(true); });
}

// Replaces the whole indicator strip instead of updating it, since the strip is built from a
// snapshot of settings and period. Without hooks or preferences the row stays where it is and only
// the toolbar options are refreshed.
void KlineChartWidgets::refreshIndicatorTools()
{
    if (!toolArea_)
        return;
    const auto hooks = registry_->tryFind<KlineChartControlHooks>();
    if (hooks && hooks->indicatorTools && logic_->preferences()) {
        // The row is taken back before the old strip goes, so it outlives
        // every strip that borrows it.
        desktopRow_->setParent(toolArea_);
        // Deletion waits for the event loop, so a strip whose own control set off the rebuild is
        // not destroyed under its running handler. Hiding it first keeps the old and new strips
        // from showing together.
        if (indicatorTools_) {
            indicatorTools_->hide();
            indicatorTools_->deleteLater();
        }
        // The strip keeps this callback, so it holds the controller weakly; an edit that arrives
        // after the controller is gone is dropped.
        const std::weak_ptr<KLineLogic> logic = logic_;
        KlineIndicatorToolsInput input{
            klineDesktopSettings(*logic_),
            [logic](const FinancialChartSettings &settings) {
                if (auto held = logic.lock())
                    applyKlineDesktopSettings(*held, settings);
            },
            value(logic_->period().value()).toString(),
            desktopRow_,
        };
        indicatorTools_ = hooks->indicatorTools(std::move(input));
        // A hook may return null; the row then goes into the tool area by itself.
        QWidget *shown = indicatorTools_ ? indicatorTools_.data() : desktopRow_;
        toolAreaLayout_->addWidget(shown);
        // Changing a widget's parent hides it in Qt, so both the strip and the row inside it must
        // be shown explicitly after the move.
        shown->show();
        desktopRow_->show();
    }
    // Comes last, so the toolbar takes its options with the new strip already in the tool area.
    refreshDesktopToolbar();
}

void KlineChartWidgets::refreshDesktopToolbar()
{
    if (!desktopToolbar_)
        return;
    // The window picker has a meaning only on the real-time line, where the candle/line switch is
    // hidden in turn.
    const bool realTime = logic_->isRT();
    windowPicker_->setVisible(realTime);
    // The chosen length belongs to this view and not to the shared controller, so other views of
    // the instrument keep theirs. The callback enters this function again to show the new choice;
    // the equality test ends a repeated pick early.
    windowPicker_->setFields({realtimeWindowSeconds_,
                              [this](int seconds) {
                                  if (seconds == realtimeWindowSeconds_)
                                      return;
                                  realtimeWindowSeconds_ = seconds;
                                  refreshDesktopToolbar();
                                  refreshChart();
                              },
                              QStringLiteral("financial-realtime-window")});
    // Showing or hiding the picker changes the width the tools need, so the size the layout has
    // cached is dropped before the toolbar is set up.
    toolAreaLayout_->invalidate();

    const KlineDesktopPeriods periods = klineDesktopPeriods(periods_);
    FinancialChartToolbarOptions<KlineTypeEnum> options;
    options.labels = periods.labels;
    options.periods = periods.pinned;
    options.selected = logic_->period().value();
    options.periodKey = [](const KlineTypeEnum &period) { return value(period).toString(); };
    options.onPeriodChanged = [this](const KlineTypeEnum &period) { selectDesktopPeriod(period); };
    options.lineMode = logic_->isLine().value();
    options.hideModeSwitch = realTime;
    // The mode is only set on the controller; the isLine subscription then redraws the chart and
    // the switch.
    options.onLineModeChanged = [logic = std::weak_ptr<KLineLogic>(logic_)](bool line) {
        if (auto held = logic.lock())
            held->setIsLine(line);
    };
    options.tools = toolArea_;
    options.trailing = {desktopSettings_, desktopFullScreen_};
    options.keyPrefix = QStringLiteral("financial-chart");
    desktopToolbar_->setOptions(std::move(options));
}

// One button both opens and closes. The flag sits in the shared controller, so the button on the
// full-screen page sees it set and goes back, while the one on the host page pushes the route.
void KlineChartWidgets::toggleFullScreen(bool desktop)
{
    const auto navigation = registry_->tryFind<AppNavigation>();
    if (!navigation)
        return;
    if (logic_->isFullScreen().value()) {
        navigation->back();
        return;
    }
    KlineFullScreenRequest request{periods_, market_, ticker_, options_};
    // The full-screen page is not this host's surface.
    request.options.surface = {};
    // The desktop page gets a key of its own, distinct from the host's, and a chart as tall as the
    // window less the padding above and below, never under 0. The mobile page keeps the host's
    // options apart from the surface.
    if (desktop) {
        request.options.key = options_.key + QStringLiteral("-full-screen");
        request.options.desktopMode = true;
        request.options.compactDesktop = false;
        const QWidget *top = window();
        request.options.chartHeight = std::max(0, (top ? top->height() : height()) - 2 * KlineFullScreenPage::padding);
    }
    // The route's scope turns isFullScreen on while it is open and off when
    // it leaves, whether by this button or otherwise.
    navigation->push(KlineFullScreenPage::routeName(), QVariant::fromValue(request));
}

// Does nothing unless the hooks, their dialog and the stored preferences are all there.
void KlineChartWidgets::openDesktopSettings()
{
    const auto hooks = registry_->tryFind<KlineChartControlHooks>();
    KlinePreferences *preferences = logic_->preferences();
    if (!hooks || !hooks->settingsDialog || !preferences)
        return;
    // A strong reference, since the task runs detached and its callback can come after this view
    // is gone.
    const std::shared_ptr<KLineLogic> logic = logic_;
    startDetached(showDesktopKlineSettings(
                      this, klineMainOverlay(*logic),
                      [logic](const FinancialChartSettings &settings) {
                          // BOLL as the main overlay turns the flag on; MA or NONE turns it off.
                          logic->setShowBoll(settings.main() == MainState::BOLL);
                      },
                      logic->candles().value(), *preferences, hooks->settingsDialog),
                  QStringLiteral("chart settings"));
}

QCoro::Task<void> KlineChartWidgets::pickSubChart()
{
    // The controller outlives this view if the view goes while the dialog
    // is open.
    const std::shared_ptr<KLineLogic> logic = logic_;
    // After this await the view may no longer exist, so the code below uses the local logic and no
    // member.
    const std::optional<SecondaryState> picked = co_await KlineSubChartPicker::ask(this, logic->secondaryState().value());
    // An empty answer is stored as NONE, which leaves the first sub-chart off.
    logic->setSecondaryState(picked.value_or(SecondaryState::NONE));
}

// Covers a view destroyed without a hide event. If hideEvent has already reported, toldShown_
// makes this a no-op; logic_ is still alive because members go after the body.
KlineChartWidgets::~KlineChartWidgets() { tellShown(false); }

// Show and hide events can repeat, and the destructor reports as well; the controller hears from
// this view only when the state really changes.
void KlineChartWidgets::tellShown(bool shown)
{
    if (shown == toldShown_)
        return;
    toldShown_ = shown;
    logic_->setViewShown(shown);
}

// The width tested is the window's, not this widget's, so a narrow panel in a wide window keeps
// its desktop form. A desktop view in a window too narrow for the desktop frame falls back to the
// page form, compact or not.
KlineChartWidgets::Form KlineChartWidgets::form() const
{
    const QWidget *top = window();
    const bool desktop = options_.desktopMode && DesktopLayoutContext::isDesktopFrame(top ? top->width() : width());
    if (!desktop)
        return Form::page;
    return options_.compactDesktop ? Form::compactDesktop : Form::desktopPanel;
}

int KlineChartWidgets::chartPage() const
{
    return area_->currentIndex();
}

void KlineChartWidgets::buildTabs()
{
    periods_ = klineChartPeriods(askedPeriods_, market_);
    // Removing and adding tabs moves the current index. Unblocked, those signals would ask the
    // controller to switch to whichever period happened to be current in between.
    const QSignalBlocker blocker(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    // Tab i must stay periods_[i]: the tab handler, the period subscription and the language
    // change all rely on equal indexes.
    for (const KlineTypeEnum period : std::as_const(periods_)) {
        const int index = tabs_->addTab(fullDesktopText(klineChartPeriodLabel(period)));
        tabs_->setTabData(index, value(period).toString());
    }
    // The current period's tab, or the first; the controller keeps its
    // period until the user picks a tab.
    tabs_->setCurrentIndex(klineChartPeriodIndex(periods_, logic_->period().value()));
}

// Each value is tied to the parts that show it, so a new observable needs an entry here or its
// changes stay unseen. The handles in subscriptions_ keep the callbacks registered.
void KlineChartWidgets::follow()
{
    const auto chartChanged = [this](const auto &) { refreshChart(); };
    subscriptions_.push_back(logic_->candles().subscribe([this](const auto &) {
        refreshChart();
        stripFigures_.request();
    }));
    // The desktop toolbar shows this mode too, in its switch.
    subscriptions_.push_back(logic_->isLine().subscribe([this](bool) {
        refreshChart();
        refreshDesktopToolbar();
    }));
    followAll(subscriptions_, chartChanged, logic_->loading(), logic_->showNowPrice(), logic_->showMA(), logic_->hideGrid(),
              logic_->volHidden(), logic_->secondaryState(), logic_->secondaryState2(), logic_->chartOrderFills());
    subscriptions_.push_back(logic_->showBoll().subscribe([this](bool) {
        refreshChart();
        toolsRebuild_.schedule();
    }));
    subscriptions_.push_back(logic_->isFullScreen().subscribe([this](bool) { refreshForm(); }));
    subscriptions_.push_back(logic_->period().subscribe([this](KlineTypeEnum period) {
        // If the new period has no tab, the first one is selected instead. Unblocked, that move
        // would look like a user's pick and switch the controller away from the period it has just
        // taken.
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(klineChartPeriodIndex(periods_, period));
        refreshChart();
        refreshDesktopToolbar();
        toolsRebuild_.schedule();
    }));
    if (KlinePreferences *preferences = logic_->preferences()) {
        followAll(subscriptions_, chartChanged, preferences->showOrders(), preferences->maLineVisibility());
        // What the indicator tools show comes from the stored settings.
        followAll(subscriptions_, [this](const auto &) { toolsRebuild_.schedule(); }, preferences->indicatorParameters(),
                  preferences->maPeriods(), preferences->gridEnabled(), preferences->showOrders(), preferences->maVisible(),
                  preferences->maLineVisibility(), preferences->volumeVisible(), preferences->secondaryState(),
                  preferences->secondaryState2());
    }
}

// Moves the tab rather than calling the controller, so the tab handler stays the one place that
// requests a period; the bar does this even while hidden. The selected candle is dropped first
// because it belongs to the old period.
void KlineChartWidgets::selectDesktopPeriod(KlineTypeEnum period)
{
    const int index = int(periods_.indexOf(period));
    if (index < 0 || period == logic_->period().value())
        return;
    selectCandle(nullptr);
    tabs_->setCurrentIndex(index);
}

// Compares pointers, not figures. Null means no selection, and the strip then goes back to the
// last candle.
void KlineChartWidgets::selectCandle(std::shared_ptr<const KLineEntity> candle)
{
    if (candle == selected_)
        return;
    selected_ = std::move(candle);
    refreshStrip();
}

// True when the window is on screen but this view is not, as on a covered page. Before the window
// itself is shown it is false, so a view can be filled ahead of its first appearance.
bool KlineChartWidgets::behindAnotherView() const { return !isVisible() && window()->isVisible(); }

void KlineChartWidgets::refreshChart()
{
    // The candles move at every quote: a chart nobody sees draws none of
    // them, and catches up once when shown.
    if (behindAnotherView()) {
        chartStale_ = true;
        return;
    }
    chartStale_ = false;
    const KLineListPtr candles = logic_->candles().value();
    // Loading wins over everything: old candles still present are covered by the ring. After
    // loading, an empty list gives the notice and any candle gives the chart.
    area_->setCurrentIndex(logic_->loading().value() ? kLoadingPage : candles->empty() ? kEmptyPage : kChartPage);
    // On the other two pages the chart keeps its former fields; the subscriptions to loading and
    // candles lead back here once there is something to draw.
    if (area_->currentIndex() != kChartPage)
        return;

    // A compact view has no room for volume or sub-charts, so it overrides the controller's
    // choices for itself without changing them for other views.
    const bool compact = options_.compactDesktop;
    const bool dark = isDark(this);
    FinancialPriceChartFields fields;
    fields.mode = FinancialChartMode::market;
    if (logic_->period().value() == KlineTypeEnum::realTime)
        fields.realtimeWindowSeconds = realtimeWindowSeconds_;
    fields.realtimeLive = true;
    fields.candles = candles;
    fields.chartStyle = FinancialPriceChart::desktopStyle();
    fields.chartColors = FinancialPriceChart::desktopColors(dark);
    // The engine's purple is hard to read on the desktop surfaces; the
    // volume legend takes the axis text colour of the desktop set.
    fields.chartColors.volumeColor = fields.chartColors.defaultTextColor;
    if (options_.surface)
        fields.surfaceColor = options_.surface(this).rgba();
    fields.isLine = logic_->isLine().value();
    fields.volHidden = compact || logic_->volHidden().value();
    // One overlay at a time: with both flags on, MA is drawn and BOLL is not.
    fields.mainState = logic_->showMA().value() ? MainState::MA : logic_->showBoll().value() ? MainState::BOLL : MainState::NONE;
    fields.secondaryState = compact ? SecondaryState::NONE : logic_->secondaryState().value();
    fields.secondaryState2 = compact ? SecondaryState::NONE : logic_->secondaryState2().value();
    fields.fixedLength = 4;
    fields.maDayList = logic_->maPeriods();
    KlinePreferences *preferences = logic_->preferences();
    if (preferences) {
        const QList<bool> &visible = preferences->maLineVisibility().value();
        fields.maVisibleList.assign(visible.begin(), visible.end());
    }
    fields.flingRatio = 0.8;
    fields.onSecondaryTap = [] {};
    const std::weak_ptr<KLineLogic> logic = logic_;
    fields.onLoadMore = [logic](bool newest) {
        if (auto held = logic.lock())
            held->loadMoreKline(newest);
    };
    // Capturing this is sound because chart_ is a descendant of this widget and is destroyed with
    // it.
    fields.onSelectedChanged = [this](std::shared_ptr<const KLineEntity> candle) { selectCandle(std::move(candle)); };
    fields.drawController = logic_->drawController;
    fields.selectionKeyDirection = [](const QKeyEvent &event) {
        return DesktopShortcutSettings::instance().chartDirection(event);
    };
    fields.mouseWheelZoom = options_.desktopMode;
    // The fields start out fresh, so switching orders off clears the markers just by not filling
    // them.
    if (preferences && preferences->showOrders().value()) {
        const QList<ChartTradeMarker> markers = marketChartOrderMarkers(
            *candles, logic_->chartOrderFills().value(), logic_->period().value(), Clock::current().nowMs(), dark);
        fields.tradeMarkers.assign(markers.begin(), markers.end());
    }
    fields.hideGrid = logic_->hideGrid().value();
    fields.showNowPrice = logic_->showNowPrice().value();
    // The desktop panel has a candle strip of its own.
    fields.showInfoDialog = form() == Form::page;
    chart_->setFields(std::move(fields));
}

// The strip is worked out only in the form that shows it. isVisibleTo asks whether it would show
// if this view did, so a covered desktop panel still gets as far as leaving its stale mark.
void KlineChartWidgets::refreshStrip()
{
    if (!strip_->isVisibleTo(this))
        return;
    if (behindAnotherView()) {
        stripStale_ = true;
        return;
    }
    stripStale_ = false;
    // The strip reads the figures of the quotes, not the steps of the
    // chart's eased candle: they show at once and stand still while it moves.
    strip_->setCandle(selected_ ? selected_ : logic_->lastCandleAtRest());
}

// Applies the current form to widgets that already exist; it can be called at any time and as
// often as needed. The strip's visibility is set before refreshStrip at the end, which returns
// early for a hidden strip.
void KlineChartWidgets::refreshForm()
{
    const Form shown = form();
    strip_->setVisible(shown == Form::desktopPanel);
    if (pageToolbar_)
        pageToolbar_->setVisible(shown == Form::page);
    if (desktopToolbar_)
        desktopToolbar_->setVisible(shown == Form::desktopPanel);
    // The tabs are left for the page form alone; the desktop panel picks periods in its toolbar.
    tabs_->setVisible(shown != Form::desktopPanel && !(shown == Form::compactDesktop));
    if (shown == Form::desktopPanel) {
        // Undoes an earlier setFixedHeight, which pins both limits, so the area can stretch again
        // after a change of form.
        area_->setMinimumHeight(0);
        area_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        const QScreen *display = screen();
        const double screenHeight = display ? display->availableGeometry().height() : 800;
        // On a screen with 1000 pixels available, full screen gives 650; otherwise the host's
        // chartHeight applies, or 290 without one. With no screen known, 800 stands in for the
        // height.
        const double height = logic_->isFullScreen().value() ? screenHeight * 0.65
                                                     : options_.chartHeight.value_or(screenHeight * 0.29);
        area_->setFixedHeight(int(height));
    }
    refreshStrip();
}

void KlineChartWidgets::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The chart's fields remember the form they were made for. A resize rebuilds them only when it
    // crosses between the page form and a desktop one, since refreshChart is costly and resizes
    // come in bursts.
    const bool infoWindow = chart_->fields().showInfoDialog;
    refreshForm();
    if (infoWindow != (form() == Form::page))
        refreshChart();
}

void KlineChartWidgets::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The candles catch up first, so that the chart repaints once.
    tellShown(true);
    // Telling the controller may already have published candles and refreshed the chart, which
    // clears this mark; the test then avoids a second pass.
    if (chartStale_)
        refreshChart();
    if (stripStale_)
        refreshStrip();
}

void KlineChartWidgets::hideEvent(QHideEvent *event)
{
    // No stale mark is set here: if nothing changes while hidden, showing the view again costs no
    // refresh.
    QWidget::hideEvent(event);
    tellShown(false);
}

void KlineChartWidgets::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        // The scheme's colours are copied into the chart's fields, so a new style needs a new set
        // of fields.
        refreshChart();
    } else if (event->type() == QEvent::LanguageChange) {
        // Only the labels are replaced; the tabs, their data and the current index stay, so no
        // period change is set off.
        for (int i = 0; i < tabs_->count() && i < periods_.size(); ++i)
            tabs_->setTabText(i, fullDesktopText(klineChartPeriodLabel(periods_[i])));
    }
}

} // namespace tavrin
