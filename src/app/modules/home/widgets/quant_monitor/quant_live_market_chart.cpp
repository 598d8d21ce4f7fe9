/*
 * Shows the live candles of one product and period, and redraws the whole picture from its state
 * whenever that state changes. sync() decides from the inputs, the foreground and the visibility
 * whether a feed is wanted; connectFeed() then opens one directly from the product's detail, or
 * through the search() coroutine when there is none. Candles, fills and late indicator values ask
 * follow_ for a refresh, while clicks and state changes refresh at once. Opening and closing both
 * raise generation_, which late search answers and queued log lines are checked against. Pausing
 * swaps the live candles for a copy while the feed runs on.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_market_chart.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_follow_button.h"
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_markers.h"
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_search.h"
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_title.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_figure_slot.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/market/widgets/kline/controllers/chart_order_markers.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/quant/presentation/live/quant_live_chart.h"
#include "app/quant/presentation/live/quant_monitor_chart_orders.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/models/search/search_keyword_dto.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/utils/format/decimal_text.h"
#include "app/widgets/chart/financial_chart_settings_button.h"
#include "app/widgets/chart/financial_chart_timeframe_picker.h"
#include "app/widgets/chart/financial_realtime_window_picker.h"
#include "app/widgets/chart/view_models/financial_chart_indicator_data.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/frame_refresh.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"
#include "app/data/providers/api_provider.h"
#include "app/widgets/shell/app_lifecycle_bridge.h"
#include "theme/desktop_role_colors.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace tavrin {

namespace {

// Post-increment hands each chart a number of its own, from 1 upwards. The number ends up in
// owner_, the tag the feed is registered and removed under, so two charts open at once do not take
// each other's feed.
std::atomic<qint64> nextOwner{1};

// The height of one row; fitToolbar() doubles it to 64 when the buttons move to a second row.
constexpr int kToolbarRowHeight = 32;

// Finds the period by exact comparison with the enum's own codes. A code that is not in the table
// gives nullopt, which connectFeed() turns into an error text instead of falling back to some
// other period.
std::optional<KlineTypeEnum> periodOf(const QString &code)
{
    for (const auto &entry : EnumTraits<KlineTypeEnum>::members) {
        if (entry.value == code)
            return entry.member;
    }
    return std::nullopt;
}

// Lists the states that stop the chart, not those that run it: a state outside these three counts
// as foreground and keeps the feed open.
bool foregroundIn(AppLifecycleState state)
{
    return state != AppLifecycleState::hidden && state != AppLifecycleState::paused && state != AppLifecycleState::detached;
}

// The key becomes the object name, by which style sheets and findChild() can reach the button. The
// parent owns the button.
QToolButton *toolButton(const QString &key, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(key);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Builds the widgets once; later changes only set fields on them. The order matters in two places:
// follow_ must exist before the subscriptions whose callbacks use it, and sync() and refresh()
// come last because they read the chart, the toolbar and the message.
QuantLiveMarketChart::QuantLiveMarketChart(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)),
      owner_(QStringLiteral("quant-monitor-chart-") + QString::number(nextOwner++))
{
    setObjectName(QStringLiteral("quant-live-chart"));
    orders_ = std::make_unique<QuantMonitorChartOrders>(QuantMonitorChartOrders::Options{.api = QuantMonitorChartOrders::appApi()});
    follow_ = new FrameRefresh(*this, [this] { refresh(); });
    fillsWatch_ = orders_->subscribeFills([this] { follow_->request(); });
    indicators_ = std::make_unique<FinancialChartIndicatorData>();
    // The engine's values land after the candles were drawn; they are
    // drawn with the frame's other changes.
    indicatorsWatch_ = indicators_->subscribe([this] { follow_->request(); });

    // Starts without a parent and is handed to the panel content below, once the toolbar and the
    // chart area are in it.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toolbar = new QWidget(body);
    toolbar_ = toolbar;
    toolbar->installEventFilter(this);
    toolbar->setObjectName(QStringLiteral("quant-live-chart-toolbar"));
    toolbar->setFixedHeight(kToolbarRowHeight);
    auto *rows = new QVBoxLayout(toolbar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The buttons move to a second row where one row cannot hold them.
    for (QHBoxLayout **row : {&firstRow_, &secondRow_}) {
        *row = new QHBoxLayout;
        (*row)->setContentsMargins(6, 0, 6, 0);
        (*row)->setSpacing(4);
        rows->addLayout(*row);
    }
    // The stretch is the row's first item, so buttons that fitToolbar() adds later stand at the
    // right end.
    secondRow_->addStretch(1);
    QHBoxLayout *tools = firstRow_;
    picker_ = new FinancialChartTimeframePicker(pickerFields(), toolbar);
    tools->addWidget(picker_);
    windowPicker_ = new FinancialRealtimeWindowPicker(windowFields(), toolbar);
    tools->addWidget(windowPicker_);
    // The title takes only the room the controls leave, cut with an ellipsis.
    titleLabel_ = new QuantLiveChartTitle(toolbar);
    titleLabel_->setObjectName(QStringLiteral("quant-live-chart-title"));
    titleLabel_->setTextFont(quantWorkbenchFont(11));
    // Held in a slot without a layout: the title changes with every price,
    // and a change of its size would lay the toolbar out again each time.
    auto *titleSlot = new QuantMonitorFigureSlot(toolbar);
    // fitToolbar() counts on the slot being the title's parent widget: it finds the slot that way
    // and measures the title's own hint in its place.
    titleSlot->hold(titleLabel_);
    tools->addWidget(titleSlot, 1, Qt::AlignVCenter);
    candleButton_ = toolButton(QStringLiteral("quant-live-chart-candles"), toolbar);
    lineButton_ = toolButton(QStringLiteral("quant-live-chart-line"), toolbar);
    followButton_ = new QuantLiveChartFollowButton(toolbar);
    // Only the way the candles are drawn changes here; the feed and its data stay as they are, so
    // a refresh is enough.
    connect(candleButton_, &QToolButton::clicked, this, [this] {
        lineMode_ = false;
        refresh();
    });
    connect(lineButton_, &QToolButton::clicked, this, [this] {
        lineMode_ = true;
        refresh();
    });
    connect(followButton_, &QToolButton::clicked, this, [this] { toggleFollowing(); });
    // The cast gives the list a single element type. The order here is the order on the row, and
    // fitToolbar() lists the same buttons in the same order when it moves them.
    for (QToolButton *button : {candleButton_, lineButton_, static_cast<QToolButton *>(followButton_)})
        tools->addWidget(button);
    settingsButton_ = new FinancialChartSettingsButton(
        {.settings = inputs_.settings,
         .onChanged = [this](FinancialChartSettings settings) {
             // The choice is only reported. The chart goes on with its old settings until they
             // come back through setInputs(), which does not count settings as a reason to reopen
             // the feed.
             if (inputs_.onSettingsChanged)
                 inputs_.onSettingsChanged(std::move(settings));
         }},
        toolbar);
    settingsButton_->setObjectName(QStringLiteral("quant-live-chart-settings"));
    tools->addWidget(settingsButton_);
    column->addWidget(toolbar);

    auto *areaHost = new QWidget(body);
    area_ = new QStackedLayout(areaHost);
    auto *emptyBox = new QWidget(areaHost);
    auto *emptyColumn = new QVBoxLayout(emptyBox);
    emptyColumn->addStretch(1);
    message_ = new QLabel(emptyBox);
    message_->setObjectName(QStringLiteral("quant-live-chart-message"));
    // The message can carry the symbol from the inputs, so it is shown letter for letter and not
    // read as rich text.
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    emptyColumn->addWidget(message_);
    reload_ = toolButton(QStringLiteral("quant-live-chart-reload"), emptyBox);
    connect(reload_, &QToolButton::clicked, this, [this] {
        // An open feed is asked again for the period it already has, which keeps the subscription
        // and the fills.
        if (feed_) {
            startDetached(feed_->klineTableChange(feed_->period().value()), QStringLiteral("the live chart's reload"));
            return;
        }
        // Without a feed the connection starts over. The old error goes first, because search()
        // logs whatever error_ holds when it ends, and sync() opens nothing while one is set.
        error_.reset();
        connectFeed();
        refresh();
    });
    emptyColumn->addWidget(reload_, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    chart_ = new FinancialPriceChart(FinancialPriceChartFields{}, areaHost);
    // The order of these two calls fixes the indices refresh() switches between: 0 is the message
    // with its button, 1 is the chart.
    area_->addWidget(emptyBox);
    area_->addWidget(chart_);
    // The chart paints on every frame: clear of the frame's outline, it
    // never has the outline painted again over it.
    auto *areaRow = new QHBoxLayout;
    areaRow->setContentsMargins(DockPanelFrame::outlineCorner, 0, DockPanelFrame::outlineCorner,
                                DockPanelFrame::outlineEdge);
    areaRow->addWidget(areaHost);
    column->addLayout(areaRow, 1);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto *content = new FullDesktopPanelContent({.title = QStringLiteral("实时行情"), .body = body}, this);
    frame->addWidget(content);
    Q_UNUSED(content);

    lifecycle_ = AppLifecycle::subscribe(*this);
    // The present state is read once here, so that foreground_ does not have to wait for the first
    // change of state.
    foreground_ = foregroundIn(AppLifecycleBridge::stateOf(QGuiApplication::applicationState()));
    // A widget under construction is not visible yet, so this opens no feed; showEvent() does that
    // when the panel first appears.
    sync();
    refresh();
}

// The subscriptions go first, so that nothing asks for a refresh while the rest is taken apart.
// disconnectFeed() still calls clear() on orders_, so it has to run before orders_ is disposed.
QuantLiveMarketChart::~QuantLiveMarketChart()
{
    lifecycle_ = {};
    fillsWatch_ = {};
    indicatorsWatch_ = {};
    disconnectFeed();
    orders_->dispose();
    indicators_->dispose();
}

// A chosen window is passed on and shown once it returns through setInputs(). It is not part of
// the comparison made there, so going from 30 to 60 seconds redraws the line without closing the
// feed.
FinancialRealtimeWindowPickerFields QuantLiveMarketChart::windowFields()
{
    return {.windowSeconds = inputs_.realtimeWindowSeconds,
            .onChanged =
                [this](int seconds) {
                    if (inputs_.onRealtimeWindowChanged)
                        inputs_.onRealtimeWindowChanged(seconds);
                },
            .pickerKey = QStringLiteral("quant-live-chart-window")};
}

// Called again on every refresh while following. Values that were not ready the first time raise
// indicatorsWatch_, and the refresh that follows picks them up here.
KLineListPtr QuantLiveMarketChart::prepared(const KLineList &candles)
{
    return indicators_->prepare(candles, *inputs_.settings.parameters(), inputs_.settings.maPeriods());
}

// Offers the codes of the same table periodOf() searches, so a period picked here can be mapped
// back. Codes such as "1m" serve as their own label; only "rt" gets a translated word.
FinancialChartTimeframePickerFields QuantLiveMarketChart::pickerFields()
{
    ChartPeriodLabels periods;
    for (const auto &entry : EnumTraits<KlineTypeEnum>::members) {
        const QString code = entry.value.toString();
        periods.emplace_back(code, code == u"rt" ? fullDesktopText(QStringLiteral("实时")) : code);
    }
    return {.pickerKey = QStringLiteral("quant-live-chart-timeframe"),
            .value = timeframe(),
            .options = std::move(periods),
            .onChanged =
                [this](const QString &code) {
                    if (inputs_.onTimeframeChanged)
                        inputs_.onTimeframeChanged(code);
                },
            .enabled = inputs_.active};
}

QString QuantLiveMarketChart::timeframe() const { return inputs_.timeframe.value_or(QStringLiteral("1m")); }

// Sorts a change into two kinds. Another strategy, symbol, period, market, product or active flag
// closes the feed and starts over, following again. Anything else, such as the settings, the
// callbacks, the window or the run's chart, keeps the feed and is drawn with the next frame.
void QuantLiveMarketChart::setInputs(Inputs inputs)
{
    // Whether both sides hold a product is compared first, so the fields are read only when both
    // do. A product is compared by ticker and market type alone: a change in its other details
    // does not reopen the feed.
    const bool same = inputs.strategyId == inputs_.strategyId && inputs.symbol == inputs_.symbol &&
                      inputs.timeframe == inputs_.timeframe && inputs.market == inputs_.market &&
                      inputs.product.has_value() == inputs_.product.has_value() &&
                      (!inputs.product || (inputs.product->ticker == inputs_.product->ticker &&
                                           inputs.product->marketType == inputs_.product->marketType)) &&
                      inputs.active == inputs_.active;
    // Read before the move below overwrites the old account.
    const bool accountChanged = inputs.account != inputs_.account;
    inputs_ = std::move(inputs);
    if (same) {
        if (accountChanged) {
            // Clearing comes first and on its own: if the new inputs have no account, syncOrders()
            // returns early and the old account's markers must be gone by then.
            clearOrders();
            syncOrders();
        }
        // The monitor's figures change many times a second: the same
        // product is drawn once a frame, with the feed's changes.
        follow_->request();
        return;
    }
    // sync() opens a feed only when there is none, no search is running and no error is set. All
    // three are cleared first, or the old product would stay on screen under the new inputs.
    disconnectFeed();
    error_.reset();
    following_ = true;
    sync();
    refresh();
}

void QuantLiveMarketChart::didChangeAppLifecycleState(AppLifecycleState state)
{
    foreground_ = foregroundIn(state);
    sync();
    refresh();
}

// Qt has marked the widget visible by the time this event arrives, so the isVisible() in sync()
// already gives the new answer and the feed can open.
void QuantLiveMarketChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sync();
    refresh();
}

// No refresh follows, as nobody sees the picture: sync() closes the feed and stops the chart's
// frames, and the next showEvent() draws again.
void QuantLiveMarketChart::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    sync();
}

// Brings the feed in line with what is wanted now, and can be called repeatedly: it does nothing
// when a wanted feed is already open or being searched for. Apart from holding the chart it draws
// nothing, so callers that need a new picture refresh afterwards.
void QuantLiveMarketChart::sync()
{
    active_ = inputs_.active && foreground_ && isVisible();
    if (active_) {
        // An error blocks another attempt until the reload button or changed inputs clear it.
        // Otherwise each show event or lifecycle change would repeat a connection that has just
        // failed.
        if (!feed_ && !connecting_ && !error_)
            connectFeed();
        return;
    }
    if (feed_ || connecting_)
        disconnectFeed();
    holdChart();
}

void QuantLiveMarketChart::holdChart()
{
    // A real-time line left live would step its glides and rebuild its
    // picture at every display frame while nobody sees it: a week away is
    // then half a million frames drawn for nothing.
    if (!chart_ || !chart_->fields().realtimeLive)
        return;
    // setFields() takes a full set, so the current one is copied and a single flag turned off; the
    // candles in it stay those last drawn.
    FinancialPriceChartFields held = chart_->fields();
    held.realtimeLive = false;
    chart_->setFields(std::move(held));
}

// Ends in one of three states: error_ set, a search running, or a feed open. The generation is
// raised before anything else, so that answers to an earlier search no longer count and the lines
// logged below belong to this connection. It does not draw; the callers refresh.
void QuantLiveMarketChart::connectFeed()
{
    ++generation_;
    if (!DependencyContainer::instance().tryFind<ApiProvider>()) {
        error_ = QStringLiteral("行情服务未连接");
        log(*error_, true);
        return;
    }
    const std::optional<KlineTypeEnum> period = periodOf(timeframe());
    if (!period) {
        error_ = QStringLiteral("暂不支持 ") + timeframe() + QStringLiteral(" 行情周期");
        log(*error_, true);
        return;
    }
    // Outer blanks are dropped once here, and the same trimmed text is used for the search, the
    // comparison and the subscription: " ABC " is looked up as "ABC".
    const QString symbol = inputs_.symbol.trimmed();
    const TickerDetailDTO *product = inputs_.product ? &*inputs_.product : nullptr;
    const std::optional<MarketTypeEnum> marketCode = inputs_.market ? marketTypeEnum(*inputs_.market) : std::nullopt;
    if (!product) {
        // Set before the search starts, because search() clears it at the end: set afterwards, a
        // search that finished at once would leave the chart connecting for good.
        connecting_ = true;
        startDetached(search(symbol, int(*period), generation_), QStringLiteral("the live chart's product search"));
        return;
    }
    // Ticker and market type must both agree with the strategy. A missing part counts as a
    // mismatch: with no market in the inputs, or no market type in the product, the error below is
    // set and nothing is subscribed.
    if (inputs_.market && product->ticker == symbol && marketCode && product->marketType &&
        *product->marketType == value(*marketCode)) {
        openFeed({*inputs_.market, symbol}, product->pricePrecision, int(*period));
    } else {
        // A product other than the one the strategy names is not subscribed.
        error_ = QStringLiteral("该产品暂未接入实时行情");
        log(*error_, true);
    }
}

// Without the product's detail the chart looks its symbol up; an answer
// for an older connection, or one that comes after the chart stopped
// wanting a picture, changes nothing.
QCoro::Task<void> QuantLiveMarketChart::search(QString symbol, int period, qint64 generation)
{
    // The widget can be deleted while the request is out. After the wait, its members are touched
    // only once current() has confirmed that it still exists and still waits for this search.
    const QPointer<QuantLiveMarketChart> self(this);
    const auto current = [&] { return self && self->generation_ == generation; };
    try {
        const std::shared_ptr<ApiProvider> api = DependencyContainer::instance().tryFind<ApiProvider>();
        if (!api)
            throw StateError(QStringLiteral("行情服务未连接"));
        SearchKeywordDTO request;
        request.keyword = symbol;
        request.page = 1;
        request.pageSize = 30;
        auto searching = HttpUtil::runWithSilentErrors([api, request] { return api->marketSearchTicker(request); });
        const ApiBaseResponseModel<QList<TickerListItemDTO>> answer = co_await std::move(searching);
        // current() stands first because active_ belongs to a widget that may be gone. A search
        // that is still current on an inactive chart ends with neither feed nor error; clearing
        // connecting_ lets a later sync() search again.
        if (!current() || !active_) {
            if (current()) {
                connecting_ = false;
                refresh();
            }
            co_return;
        }
        if (answer.code != 0)
            throw StateError(answer.msg);
        // Gives either a product or an error text. The feed's key is built from the product found,
        // channel and ticker, and not from the symbol that was typed.
        const QuantLiveChartMatch match = QuantLiveChartMatch::of(answer.data, inputs_.market, symbol);
        if (match.product)
            openFeed({match.product->channel, match.product->ticker}, match.product->pricePrecision, period);
        else
            error_ = match.error;
    } catch (const std::exception &) {
        // The exception's own text is dropped: whatever failed, the chart shows one fixed message
        // asking to try again.
        if (current())
            error_ = QStringLiteral("行情加载失败，请重试");
    }
    // Checked once more because the failure path also arrives here, possibly after the widget is
    // gone or a newer connection has begun.
    if (!current())
        co_return;
    connecting_ = false;
    if (error_)
        log(*error_, true);
    refresh();
}

// Expects that no feed is open, as feed_ and its watchers are simply set. The feed is put in the
// container under owner_, and disconnectFeed() has to remove it under the same tag, or the
// container would keep it alive after feed_ is released.
void QuantLiveMarketChart::openFeed(const InstrumentKey &instrument, std::optional<qint64> precision, int period)
{
    const KlineTypeEnum type = KlineTypeEnum(period);
    dataLogged_ = false;
    log(instrument.ticker + QStringLiteral(" · ") + value(type).toString() + QStringLiteral(" · 已请求行情订阅"));
    // The switch outlasts the period: going from "rt" to "1m" still shows a line until the candle
    // button is clicked.
    if (type == KlineTypeEnum::realTime)
        lineMode_ = true;
    // Sets the decimals for the title and the chart. No precision gives 2, a value of 12 is cut to
    // 8 and -1 is raised to 0.
    pricePrecision_ = int(std::clamp<qint64>(precision.value_or(2), 0, 8));
    KLineLogic::Options options;
    options.initialType = type;
    options.subscriptionOwnerId = owner_;
    // The drawn candles get the studies of the chart's settings from
    // `indicators_`, which copies only the market data: the feed asks for
    // none, or every price would send its whole list to the studies.
    KLineLogic::Services services;
    services.requestStudies = [](const KLineListPtr &, const std::vector<int> &) {};
    feed_ = DependencyContainer::instance().put(std::make_shared<KLineLogic>(instrument, options, std::move(services)),
                                                {.tag = owner_});
    // The fills depend on the time of the first candle, so they are checked on every change of the
    // list, while the drawing waits for the frame.
    feedWatches_.push_back(feed_->candles().subscribe([this](const KLineListPtr &) {
        syncOrders();
        follow_->request();
    }));
    // While there are no candles this flag decides which message is shown, loading or no data, so
    // a change is drawn at once.
    feedWatches_.push_back(feed_->loading().subscribe([this](const bool &) { refresh(); }));
    // Covers candles the feed may already hold. With none yet this returns without doing anything,
    // and the subscription above calls it again.
    syncOrders();
}

// Also called when nothing is open, and the rest still matters then: raising the generation is
// what cancels a running search. A paused picture does not outlive its feed, so the next one
// starts out following. error_ is left alone for the callers to decide on.
void QuantLiveMarketChart::disconnectFeed()
{
    ++generation_;
    connecting_ = false;
    // The watchers go before the feed they watch, so that closing it cannot call back into a chart
    // that is half cleared.
    feedWatches_.clear();
    clearOrders();
    if (feed_) {
        feed_.reset();
        DependencyContainer::instance().remove<KLineLogic>(owner_);
    }
    frozen_.reset();
    frozenChart_.reset();
    pausedAt_.reset();
    following_ = true;
}

// Ties the user's fills to the account, the market, the ticker and the time of the oldest candle.
// If one of these is not known yet it returns without binding, and a later change of the candles
// tries again.
void QuantLiveMarketChart::syncOrders()
{
    if (!feed_ || !inputs_.account)
        return;
    const KLineListPtr candles = feed_->candles().value();
    if (!candles || candles->empty())
        return;
    // The first list with candles is reported once for each feed; openFeed() resets the flag.
    if (!dataLogged_) {
        dataLogged_ = true;
        log(feed_->ticker() + QStringLiteral(" · ") + timeframe() + QStringLiteral(" · 行情数据已读取"));
    }
    const std::optional<MarketTypeEnum> code = marketTypeEnum(feed_->market());
    if (!code)
        return;
    // Every price changes the candles: a task is started only for another
    // binding.
    OrdersBound bound{*inputs_.account, value(*code), feed_->ticker(), qint64(candles->front()->time)};
    // With a first candle at time 1000, a new price changes only the last candle, the binding is
    // equal and nothing is started. If older history moves the first candle to 400, the fills are
    // bound again from 400. After clearOrders() there is no binding to match, so the next call
    // binds.
    if (ordersBound_ == bound)
        return;
    // Stored before the task starts: candles that change while it runs then find the same binding
    // and do not start a second one.
    ordersBound_ = bound;
    startDetached(orders_->bind(bound.account, bound.market, bound.ticker, bound.sinceMs),
                  QStringLiteral("the live chart's fills"));
}

// Both go together. If ordersBound_ were kept, syncOrders() would take the fills for bound and the
// markers would stay empty.
void QuantLiveMarketChart::clearOrders()
{
    orders_->clear();
    ordersBound_.reset();
}

void QuantLiveMarketChart::log(const QString &text, bool error)
{
    // Taken now and compared when the timer fires: a line logged under generation 4 is dropped if
    // a reconnect has made it 5 by then. The delay also means that onLog can call setInputs()
    // without breaking into a connection that is still being made.
    const qint64 generation = generation_;
    const QPointer<QuantLiveMarketChart> self(this);
    // After the frame, and only for the connection it belongs to.
    QTimer::singleShot(0, this, [self, generation, text, error] {
        if (self && self->generation_ == generation && self->inputs_.onLog)
            self->inputs_.onLog(text, error);
    });
}

// Pausing keeps the feed open and only stops showing it. following_ is flipped last, because
// shownCandles() must still return the live list while the copy is made.
void QuantLiveMarketChart::toggleFollowing()
{
    if (following_) {
        // Kept as the end of the visible time, so that refresh() places markers up to the pause
        // and not up to the present.
        pausedAt_ = Clock::current().nowMs();
        // Candles of its own: the prepared list goes on with the feed.
        auto frozen = std::make_shared<KLineList>();
        for (const std::shared_ptr<KLineEntity> &candle : *prepared(*shownCandles()))
            frozen->push_back(std::make_shared<KLineEntity>(*candle));
        frozen_ = std::move(frozen);
        // Dropped before the check, so that a pause without a run does not show the markers of an
        // earlier one.
        frozenChart_.reset();
        if (inputs_.chart) {
            // A snapshot of the run's chart, projected once onto the frozen candles; refresh()
            // projects only while following.
            frozenChart_ = std::make_unique<QuantLiveChart>(inputs_.chart->snapshot());
            frozenChart_->project(*frozen_, feed_ ? feed_->ticker() : QString(), timeframe());
        }
    }
    following_ = !following_;
    refresh();
}

// Picks the frozen copy when paused, else the run's bars continued by the feed, else the feed's
// own list. The result is never null, only empty, which callers rely on when they dereference it.
// It may be the feed's own list, so it must not be changed.
KLineListPtr QuantLiveMarketChart::shownCandles() const
{
    if (!following_)
        return frozen_ ? frozen_ : std::make_shared<KLineList>();
    if (!feed_ || !feed_->candles().value())
        return std::make_shared<KLineList>();
    const KLineListPtr &live = feed_->candles().value();
    // The run's own bars for this product and period, continued by the feed.
    if (inputs_.chart) {
        // Without a list of the run for this ticker and period, the feed's candles are shown
        // alone.
        if (std::optional<KLineList> run = inputs_.chart->candles(feed_->ticker(), timeframe(), *live))
            return std::make_shared<KLineList>(std::move(*run));
    }
    // The feed's own list, read only: a copy of it on every frame costs
    // more than the rest of a refresh.
    return live;
}

QString QuantLiveMarketChart::title() const { return titleHead() + titlePrice(*shownCandles()); }

// Gives "实时行情 · ABC · 1m" for an active product ABC, and the first words alone when inactive. Once
// a feed is open, its ticker takes the place of the symbol from the inputs.
QString QuantLiveMarketChart::titleHead() const
{
    if (!inputs_.active)
        return fullDesktopText(QStringLiteral("实时行情"));
    const QString period = timeframe() == u"rt" ? fullDesktopText(QStringLiteral("实时")) : timeframe();
    return fullDesktopText(QStringLiteral("实时行情")) + QStringLiteral(" · ") + (feed_ ? feed_->ticker() : inputs_.symbol) +
           QStringLiteral(" · ") + period;
}

// The two leading blanks set the price off from the head, so the parts can simply be joined: a
// close of 12.5 at precision 2 gives "  12.50". While paused it is the last frozen close.
QString QuantLiveMarketChart::titlePrice(const KLineList &candles) const
{
    if (!inputs_.active || candles.empty())
        return {};
    return QStringLiteral("  ") + doubleFixedText(candles.back()->close, pricePrecision_);
}

// The order decides: an open feed speaks first, then a running search, then the error. What
// remains is a chart with no connection, which is either wanted but out of sight, or has no
// product chosen.
QString QuantLiveMarketChart::emptyText() const
{
    if (feed_)
        return feed_->loading().value() ? QStringLiteral("正在加载行情…") : QStringLiteral("暂无行情数据");
    if (connecting_)
        return QStringLiteral("正在连接 ") + inputs_.symbol + QStringLiteral(" 行情…");
    if (error_)
        return *error_;
    return inputs_.active ? QStringLiteral("行情画面已暂停") : QStringLiteral("选择交易产品");
}

// Only watches: the event goes on to the toolbar, which still lays itself out.
bool QuantLiveMarketChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == toolbar_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        // A control that changed its size (a picker's words in another
        // language) asks for a layout.
        if (event->type() == QEvent::LayoutRequest)
            fitted_.reset();
        fitToolbar();
    }
    return QWidget::eventFilter(watched, event);
}

void QuantLiveMarketChart::fitToolbar()
{
    // The controls' sizes change only with these.
    ToolbarFit fit{toolbar_->width(), TranslationLocale::languageCode(), timeframe(), inputs_.realtimeWindowSeconds,
                   following_, titleLabel_->text().size()};
    // The title counts by its length: 12.50 to 12.51 measures nothing again, while 9.99 to 10.00
    // is one figure longer and does.
    if (fitted_ == fit)
        return;
    // Stored before the controls are moved. Setting the height below resizes the toolbar and
    // eventFilter() calls in here again, where the equal values end it.
    fitted_ = std::move(fit);
    // The width a row of these controls takes, every one at its size hint,
    // with the row's margins and spacing. The title (the product, its
    // period and price) is read as a whole: where the row cannot hold it,
    // the buttons go to a second row and the title takes theirs.
    const QList<QWidget *> leading{picker_, windowPicker_, titleLabel_->parentWidget()};
    const QList<QWidget *> trailing{candleButton_, lineButton_, followButton_, settingsButton_};
    const auto rowWidth = [this](const QList<QWidget *> &controls, bool narrowFollow) {
        const QMargins margins = firstRow_->contentsMargins();
        // For three shown controls of 50, 60 and 70 this comes to 12 for the margins, 180 for the
        // controls and 8 for two gaps, 200 in all. Hidden controls add neither width nor gap.
        int needed = margins.left() + margins.right();
        int shown = 0;
        for (QWidget *control : controls) {
            if (control->isHidden())
                continue;
            if (shown++ > 0)
                needed += firstRow_->spacing();
            // Asks for the width of the given form, not of the one now shown, so the outcome does
            // not depend on the previous choice and cannot swing back and forth.
            if (control == followButton_)
                needed += followButton_->formWidth(narrowFollow);
            else if (control == titleLabel_->parentWidget())
                needed += titleLabel_->sizeHint().width();
            else if (control->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
                needed += control->sizeHint().width();
        }
        return needed;
    };
    const int width = toolbar_->width();
    const QList<QWidget *> all = leading + trailing;
    const bool twoRows = rowWidth(all, true) > width;
    // Say all controls need 500 with the wide follow button and 470 with the narrow one. At 520
    // they stand on one row, wide; at 480 on one row, narrow; at 460 on two rows, where the button
    // is narrow only if the second row alone would not fit.
    followButton_->setNarrow(twoRows ? rowWidth(trailing, false) > width : rowWidth(all, false) > width);
    if (twoRows == twoRows_)
        return;
    twoRows_ = twoRows;
    // The buttons move as a group and each is appended, so their order holds: after the title on
    // the first row, after the stretch on the second.
    for (QWidget *control : trailing) {
        (twoRows ? firstRow_ : secondRow_)->removeWidget(control);
        (twoRows ? secondRow_ : firstRow_)->addWidget(control);
    }
    toolbar_->setFixedHeight(kToolbarRowHeight * (twoRows ? 2 : 1));
}

// Sets whatever depends on language, period, product, mode or colours, and returns early when none
// of them changed. Anything new the toolbar is to show must also go into ToolbarShown, or its
// changes would not reach the screen.
void QuantLiveMarketChart::refreshToolbar()
{
    const DesktopRoleColors &roles = FullDesktopPalette::roles(this);
    const QColor accent = FullDesktopPalette::blue(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor text = FullDesktopPalette::text(this);
    const QColor line = FullDesktopPalette::line(this);
    // A new price changes none of these: the toolbar is set again only
    // when one of them changed.
    ToolbarShown shownNow{TranslationLocale::languageCode(), timeframe(), inputs_.active, inputs_.realtimeWindowSeconds,
                          lineMode_, following_, feed_ ? feed_->ticker() : inputs_.symbol,
                          {text.rgba(), accent.rgba(), muted.rgba(), line.rgba(), roles.gain, roles.gold}};
    if (toolbarShown_ == shownNow)
        return;
    toolbarShown_ = std::move(shownNow);
    const bool realtime = timeframe() == u"rt";
    titleHead_ = titleHead();
    titleLabel_->setTextColor(text);
    // The pickers hand a choice on through the current inputs: they are
    // given new fields only when what they show changed.
    PickersShown pickers{timeframe(), inputs_.active, inputs_.realtimeWindowSeconds, TranslationLocale::languageCode()};
    if (pickersShown_ != pickers) {
        pickersShown_ = std::move(pickers);
        picker_->setFields(pickerFields());
        windowPicker_->setFields(windowFields());
    }
    // In the "rt" period the window picker takes the place of the two form buttons, since that
    // period is drawn as a line in any case. fitToolbar() skips hidden controls, so it has to run
    // after this.
    windowPicker_->setVisible(realtime);
    candleButton_->setVisible(!realtime);
    lineButton_->setVisible(!realtime);
    candleButton_->setText(fullDesktopText(QStringLiteral("K线")));
    lineButton_->setText(fullDesktopText(QStringLiteral("折线")));
    const auto selected = [&](QToolButton *button, bool on) {
        changeStyleSheet(*button, QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 5px; padding: 1px 6px; font-size: 11px; }")
                                  .arg(monitorCss(on ? accent : muted), monitorCss(on ? accent : line)));
    };
    selected(candleButton_, !lineMode_);
    selected(lineButton_, lineMode_);
    followButton_->setState(following_, fullDesktopText(following_ ? QStringLiteral("实时跟随") : QStringLiteral("继续")),
                            fullDesktopText(following_ ? QStringLiteral("暂停画面") : QStringLiteral("跟随实时行情")),
                            QColor::fromRgba(following_ ? roles.gain : roles.gold));
}

// Draws the present state, so callers change the state first. The order at the top matters:
// refreshToolbar() sets titleHead_, which the title's text needs, and fitToolbar() measures that
// text.
void QuantLiveMarketChart::refresh()
{
    const bool dark = FullDesktopPalette::isDark(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const bool realtime = timeframe() == u"rt";
    const KLineListPtr shown = shownCandles();
    refreshToolbar();
    titleLabel_->setTexts(titleHead_, titlePrice(*shown));
    fitToolbar();

    // Frozen candles were prepared when the pause began and are used as they are; an empty list is
    // not prepared either.
    const KLineListPtr candles = following_ && !shown->empty() ? prepared(*shown) : shown;
    settingsButton_->setInputs(inputs_.settings, indicators_->failure(), candles);
    if (candles->empty()) {
        message_->setText(fullDesktopText(emptyText()));
        changeStyleSheet(*message_, QStringLiteral("color: %1; font-size: 11px;").arg(monitorCss(muted)));
        reload_->setText(fullDesktopText(QStringLiteral("刷新行情")));
        // Hidden while a search runs, and while the chart is not wanted: a click would then open a
        // feed that sync() had decided against.
        reload_->setVisible(!connecting_ && active_);
        area_->setCurrentIndex(0);
        return;
    }
    area_->setCurrentIndex(1);
    FinancialPriceChartFields fields;
    fields.mode = FinancialChartMode::market;
    if (realtime)
        fields.realtimeWindowSeconds = inputs_.realtimeWindowSeconds;
    fields.settings = inputs_.settings;
    fields.realtimeLive = following_ && active_;
    fields.candles = candles;
    fields.chartStyle = FinancialPriceChart::desktopStyle();
    fields.chartColors = FinancialPriceChart::desktopColors(dark);
    // The chart lies on the panel's ground: drawn on that ground itself it
    // is opaque, and a new price repaints nothing beneath it.
    if (const QColor ground = FullDesktopPalette::panel(this); ground.alpha() == 255)
        fields.chartColors.backgroundColors = {ground.rgba(), ground.rgba()};
    fields.isLine = realtime || lineMode_;
    fields.fixedLength = pricePrecision_;
    const QString ticker = feed_ ? feed_->ticker() : QString();
    // Only the live candles are projected here. The paused picture has its own chart, which
    // toggleFollowing() projected onto its copy.
    if (following_ && feed_ && inputs_.chart)
        inputs_.chart->project(*candles, ticker, timeframe());
    // Without a run the averages are those of 20 and 60 candles. Each period gets its own visible
    // flag, so the two lists stay equally long.
    const QList<int> periods = inputs_.chart ? inputs_.chart->maPeriods(ticker, timeframe()) : QList<int>{20, 60};
    fields.maDayList.assign(periods.begin(), periods.end());
    fields.maVisibleList.assign(periods.size(), true);
    // In the "rt" period the visible span comes from the window picker, so zooming is turned off,
    // by the wheel too.
    fields.canScale = !realtime;
    fields.mouseWheelZoom = !realtime;
    fields.xFrontPadding = 48;
    fields.flingRatio = 0.5;
    fields.showNowPrice = true;
    fields.selectionKeyDirection = [](const QKeyEvent &event) { return DesktopShortcutSettings::instance().chartDirection(event); };
    if (feed_) {
        // Markers are placed up to now while following, and up to the moment of the pause
        // otherwise: a fill that arrives during the pause is stored but lies after this end.
        const qint64 visibleEnd = following_ ? Clock::current().nowMs() : pausedAt_.value_or(Clock::current().nowMs());
        // Null when no run is active, or when the pause began without one; the user's own fills
        // are still drawn then.
        const QuantLiveChart *run = following_ ? inputs_.chart : frozenChart_.get();
        if (run) {
            const QList<ChartTradeMarker> python = quantLivePythonMarkers(run->markers(), *candles, visibleEnd, dark);
            fields.tradeMarkers.assign(python.begin(), python.end());
        }
        const QList<ChartTradeMarker> fills =
            marketChartOrderMarkers(*candles, orders_->fills(), feed_->period().value(), visibleEnd, dark);
        // Added after the run's markers, not assigned over them, so both kinds are shown together.
        fields.tradeMarkers.insert(fields.tradeMarkers.end(), fills.begin(), fills.end());
    }
    chart_->setFields(std::move(fields));
}

} // namespace tavrin
