/*
 * Keeps the candles of one instrument current for a chart. Pages of history are merged into one
 * list sorted by time, while live quotes and frames extend its last candle or open a new one, with
 * the change eased over several frames. After a change of data the studies are calculated and
 * candles_ is refreshed, which redraws the listeners. Coroutines can outlast the object or a
 * change of period, so after a wait they test the alive token first and then, where it matters,
 * the request generation or the list's identity. onInit starts the work and onClose ends it.
 */
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/events/market_events.h"
#include "app/modules/market/widgets/kline/controllers/chart_order_source.h"
#include "app/modules/market/widgets/kline/controllers/kline_bar_time.h"
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/modules/market/widgets/kline/controllers/kline_vwap_history.h"
#include "app/modules/market/widgets/kline/controllers/price_double.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/clock/motion_frames.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/format/decimal_text.h"
#include "app/widgets/chart/view_models/financial_chart_calculation.h"
#include "candlegraph/utils/data_util.h"
#include "candlegraph/utils/indicator_catalogue.h"
#include "candlegraph/utils/realtime_chart_samples.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

namespace tavrin {

namespace {

// A missing number counts as 0.
double real(const std::optional<Decimal> &value)
{
    return value ? decimalToDouble(*value) : 0.0;
}

std::optional<KLineEntity> candleOf(const KlineResponseDTO &item)
{
    // The open time is the key by which pages are merged, so an item without one cannot be placed
    // and is dropped.
    if (!item.openTimeMs)
        return std::nullopt;
    KLineEntity candle = KLineEntity::fromCustom(*item.openTimeMs, real(item.open), real(item.high),
                                                 real(item.low), real(item.close), real(item.volume));
    if (item.quoteVolume)
        candle.amount = real(item.quoteVolume);
    return candle;
}

// The exact text the engine reads for a bar field, when the candle has one.
std::optional<double> exactValue(const KLineEntity &candle, QStringView key)
{
    if (!candle.extras)
        return std::nullopt;
    for (const auto &[name, text] : *candle.extras) {
        if (name == key) {
            bool ok = false;
            const double value = text.toDouble(&ok);
            // Text that is not a number counts as absent, which lets the caller fall back to the
            // candle's own field.
            return ok ? std::optional(value) : std::nullopt;
        }
    }
    return std::nullopt;
}

QString exactText(double value)
{
    // Seventeen significant digits bring any finite double back unchanged: 0.1 is written as
    // 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

bool sameBits(double a, double b)
{
    // Stricter than ==: 0.0 and -0.0 differ here, as their texts do, and a NaN equals itself when
    // the bits match.
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

// Other holders may share the columns, so a changed copy is installed. The new pointer also makes
// exactField stop using its remembered values for this candle and read the text again.
void replaceExactText(KLineEntity &candle, const QString &key, const QString &text)
{
    auto columns = candle.extras ? *candle.extras : KLineEntity::BarColumns{};
    const auto found = std::find_if(columns.begin(), columns.end(), [&key](const auto &c) { return c.first == key; });
    if (found != columns.end())
        found->second = text;
    else
        columns.emplace_back(key, text);
    candle.extras = std::make_shared<const KLineEntity::BarColumns>(std::move(columns));
}

KLineLogic::PageRequest apiPageRequest()
{
    return [](KlineRequestDTO request) -> QCoro::Task<QList<KlineResponseDTO>> {
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        const auto answer = co_await api->marketGetKlineList(request);
        // A refusal by the service becomes an exception, so callers handle it in the same catch as
        // a failed request.
        if (answer.code != 0)
            throw StateError(QStringLiteral("candle list refused: ") + answer.msg);
        co_return answer.data;
    };
}

} // namespace

KLineLogic::KLineLogic(InstrumentKey instrument, Options options, Services services)
    : period_(options.initialType), market_(instrument.market), ticker_(std::move(instrument.ticker)),
      options_(std::move(options)),
      services_(std::move(services))
{
    // Built from the members, because the ticker was moved out of the argument above. The same id
    // has to be used again to unregister in onClose.
    marketOwnerId_ = options_.subscriptionOwnerId.value_or(QStringLiteral("kline-") + InstrumentKey{market_, ticker_}.text());
    if (!services_.requestPage)
        services_.requestPage = apiPageRequest();
    if (!services_.requestStudies && options_.useDesktopPreferences) {
        // The desktop chart asks for its configured set at its own timeframe.
        services_.requestStudies = [this](const KLineListPtr &list, const std::vector<int> &periods) {
            // Parameters and period are read at each call, so a change of either takes effect
            // without replacing this function. The preferences pointer may still be null here; it
            // is filled in further down, before the first calculation.
            const auto shown = financialChartParameters(*services_.preferences->indicatorParameters().value(),
                                                        chartBarSeconds(period_()), value(period_()).toString());
            calculateFinancialChart(list, *shown, QList<int>(periods.begin(), periods.end()));
        };
    } else if (!services_.requestStudies) {
        services_.requestStudies = [](const KLineListPtr &list, const std::vector<int> &periods) {
            DataUtil::calculate(list, periods);
        };
    }
    if (!services_.maxBars) {
        services_.maxBars = []() -> QCoro::Task<std::optional<qint64>> {
            const auto catalogue = DependencyContainer::instance().tryFind<IndicatorCatalogue>();
            // loadVwapHistory catches this and simply loads no extra history.
            if (!catalogue)
                throw StateError(QStringLiteral("the quant engine is not ready"));
            co_return co_await catalogue->maxBars();
        };
    }
    if (!services_.registry)
        services_.registry = &MarketSubscriptionRegistry::instance();
    if (!services_.syncSubscriptions)
        services_.syncSubscriptions = [] { MarketDataSender::instance().syncSubscriptions(); };
    if (options_.useDesktopPreferences && !services_.preferences)
        services_.preferences = &KlinePreferences::instance();
    if (options_.useDesktopPreferences && !services_.chartOrders) {
        // Without a registered factory the source stays null and the chart runs without order
        // markers.
        if (const auto factory = DependencyContainer::instance().tryFind<ChartOrderSourceFactory>())
            services_.chartOrders = factory->make();
    }
    if (!options_.useDesktopPreferences) {
        // Dropped even when the caller passed them in: elsewhere a null pointer is the test for a
        // chart without desktop preferences.
        services_.preferences = nullptr;
        services_.chartOrders = nullptr;
    }
}

KLineLogic::~KLineLogic() = default;

std::vector<int> KLineLogic::maPeriods() const
{
    if (!services_.preferences)
        return {5, 10, 20};
    const QList<int> &periods = services_.preferences->maPeriods().value();
    return std::vector<int>(periods.begin(), periods.end());
}

// Connects the chart to its inputs. Current preference values are copied by hand besides being
// subscribed to, and the ticker is registered before the subscriptions are synchronised, so that
// the synchronisation includes it.
void KLineLogic::onInit()
{
    Lifecycle::onInit();
    reactions_.push_back(DataUtil::changes().subscribe([this](const KLineListPtr &list) {
        // The signal covers the lists of other charts too. Comparing pointers also ignores a list
        // that a change of period has since replaced.
        if (list == candles_() && !isClosed())
            candles_.refresh();
    }));

    if (KlinePreferences *preferences = services_.preferences) {
        // Grid and volume are stored the other way round from their preferences: enabled true
        // becomes hidden false.
        hideGrid_ = !preferences->gridEnabled().value();
        volHidden_ = !preferences->volumeVisible().value();
        showMA_ = preferences->maVisible().value();
        secondaryState_ = preferences->secondaryState().value();
        secondaryState2_ = preferences->secondaryState2().value();
        reactions_.push_back(preferences->indicatorParameters().subscribe([this](const auto &) { recalculateIndicators(); }));
        reactions_.push_back(preferences->maPeriods().subscribe([this](const auto &) { recalculateIndicators(); }));
        reactions_.push_back(preferences->gridEnabled().subscribe([this](bool on) { hideGrid_ = !on; }));
        reactions_.push_back(preferences->maVisible().subscribe([this](bool on) { showMA_ = on; }));
        reactions_.push_back(preferences->volumeVisible().subscribe([this](bool on) { volHidden_ = !on; }));
        reactions_.push_back(preferences->secondaryState().subscribe([this](SecondaryState s) { secondaryState_ = s; }));
        reactions_.push_back(preferences->secondaryState2().subscribe([this](SecondaryState s) { secondaryState2_ = s; }));
        initializeChartOrders();
    } else {
        hideGrid_ = true;
        volHidden_ = false;
        showMA_ = false;
        secondaryState_ = SecondaryState::NONE;
        secondaryState2_ = SecondaryState::NONE;
    }

    services_.registry->registerTickers(marketOwnerId_, market_, {ticker_});
    services_.syncSubscriptions();
    startDetached(start(), QStringLiteral("candle chart start"));
}

// Loads the first page and then opens the live inputs, in that order, so that ticks do not reach a
// list still being filled for the first time.
QCoro::Task<void> KLineLogic::start()
{
    const AliveToken::Watch alive = alive_.watch();
    try {
        co_await klineTableChange(period_());
    } catch (const std::exception &) {
        // A failed first page leaves the chart empty; live ticks still come.
    }
    // The token comes first: once it has expired, isClosed may no longer be called on this object.
    if (alive.expired() || isClosed())
        co_return;
    eventSubscriptions_.push_back(
        eventBus().subscribe<KLineFrameEvent>([this](const KLineFrameEvent &event) { updateFrame(event.frame); }));
    quoteListener_.start();
}

void KLineLogic::setViewShown(bool shown)
{
    // Counts the views showing this chart, so that hiding one of two leaves 1 and the quotes go
    // on. An unmatched hide stops at 0.
    shownViews_ = std::max(0, shownViews_.value_or(0) + (shown ? 1 : -1));
    if (isClosed())
        return;
    // While setShown runs, quotes applied by it change the candles without studies, refreshes or
    // easing, which would otherwise be repeated for each quote.
    catchingUp_ = true;
    quoteListener_.setShown(*shownViews_ > 0);
    catchingUp_ = false;
}

void KLineLogic::reloadAfterLongHide()
{
    startDetached(klineTableChange(period_()), QStringLiteral("candle chart reload after a long hide"));
}

void KLineLogic::finishCatchUp()
{
    // One calculation and one redraw stand in for those skipped while catchingUp_ was set.
    calculateIndicators();
    candles_.refresh();
}

void KLineLogic::initializeChartOrders()
{
    chartOrders_ = services_.chartOrders;
    if (!chartOrders_)
        return;
    reactions_.push_back(chartOrders_->subscribeFills([this] {
        if (!isClosed())
            chartOrderFills_ = chartOrders_->fills();
    }));
    // Every refresh of the candles counts, animation steps too: binding an
    // unchanged set is free in the source.
    reactions_.push_back(candles_.subscribe([this](const auto &) { syncChartOrders(); }));
    reactions_.push_back(services_.preferences->showOrders().subscribe([this](bool) { syncChartOrders(); }));
    reactions_.push_back(chartOrders_->subscribeAccount([this] { resetChartOrders(); }));
}

// Keeps the order source bound to the range of loaded candles. It runs on each candle refresh, so
// it has to stay cheap and repeatable.
void KLineLogic::syncChartOrders()
{
    if (isClosed() || !chartOrders_)
        return;
    if (!chartOrders_->hasAccount()) {
        chartOrders_->clear();
        chartOrdersFrom_.reset();
        return;
    }
    // Loaded fills stay while the markers are off; the view stops drawing them.
    if (!services_.preferences->showOrders().value() || candles_()->empty())
        return;
    const qint64 first = candles_()->front()->time;
    // The start moves backwards only. If fills are bound from 1000 and an older page begins at
    // 400, they are bound again from 400; a later list beginning at 700 keeps 400, which saves a
    // reload.
    if (!chartOrdersFrom_ || *chartOrdersFrom_ > first)
        chartOrdersFrom_ = first;
    if (const auto channel = marketTypeEnum(market_))
        chartOrders_->bind(qint64(value(*channel)), ticker_, *chartOrdersFrom_);
}

void KLineLogic::resetChartOrders()
{
    // Forgotten first, so that the sync below binds the new account from the first loaded candle
    // and not from the old account's range.
    chartOrdersFrom_.reset();
    if (chartOrders_)
        chartOrders_->clear();
    syncChartOrders();
}

void KLineLogic::onClose()
{
    // Silenced first, so that the rest of the shutdown causes no more fills or account calls.
    if (chartOrders_)
        chartOrders_->dispose();
    liveAnimationFrames_.stop();
    liveAnimationStart_.reset();
    eventSubscriptions_.clear();
    quoteListener_.stop();
    // Unregistering has to come before the synchronisation, which otherwise would still find this
    // chart's ticker.
    services_.registry->unregister(marketOwnerId_, market_);
    services_.syncSubscriptions();
    reactions_.clear();
    Lifecycle::onClose();
}

// Switches to a period, or reloads the current one, from an empty list. Raising the generation
// makes loads still under way discard their answers.
QCoro::Task<void> KLineLogic::klineTableChange(KlineTypeEnum type)
{
    const AliveToken::Watch alive = alive_.watch();
    const int generation = ++requestGeneration_;
    // Must be cleared here: an overtaken load no longer matches the generation and leaves the flag
    // alone, and loadMore below would return at once if it were still set.
    isLoadingMore_ = false;
    // The new period starts its own history load.
    vwapHistoryWork_.reset();
    loading_ = true;
    liveAnimationFrames_.stop();
    liveAnimationStart_.reset();
    period_ = type;
    // A new list instead of a cleared one, so that work still holding the old list can tell that
    // it was replaced.
    candles_ = std::make_shared<KLineList>();
    if (type == KlineTypeEnum::realTime) {
        isLine_ = true;
        showBoll_ = false;
    }
    // Drawings stay on their candle times; the pointer is over another chart now.
    drawController->updateHover(std::nullopt);
    oldestCandleTime_.reset();
    noMoreHistory_ = false;
    closedCandleCount_ = 0;
    try {
        co_await loadMore();
    } catch (...) {
        // A newer change of period owns the loading flag, so an overtaken one leaves it as it is.
        if (!alive.expired() && generation == requestGeneration_)
            loading_ = false;
        throw;
    }
    if (alive.expired() || generation != requestGeneration_)
        co_return;
    loading_ = false;
    ensureVwapHistory();
}

// With false it fetches older candles; with true it does nothing.
void KLineLogic::loadMoreKline(bool flag)
{
    if (!flag)
        startDetached(loadMore(true), QStringLiteral("older candles_"));
}

// Fetches one page and merges it into the list. With insert the page is asked for from before the
// oldest candle, otherwise from now. One load runs at a time, and an empty answer marks the end of
// the history until the next klineTableChange.
QCoro::Task<void> KLineLogic::loadMore(bool insert, std::optional<int> maximumRows)
{
    if (isLoadingMore_ || noMoreHistory_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const int generation = requestGeneration_;
    isLoadingMore_ = true;
    const auto stillCurrent = [&] { return !alive.expired() && generation == requestGeneration_; };
    const auto finish = [&] {
        if (stillCurrent())
            isLoadingMore_ = false;
    };

    const qint64 startTime = insert && oldestCandleTime_ ? *oldestCandleTime_ - 1 : Clock::current().nowMs();
    const qint64 loaded = qint64(candles_()->size());
    // The limit keeps the total within maximumRows: with 900 candles loaded and a maximum of 1000,
    // at most 100 are asked for. The caller makes sure that some room is left.
    const KlineRequestDTO request =
        pageRequest(startTime, maximumRows ? std::min<qint64>(pageLimit, *maximumRows - loaded) : pageLimit);

    QList<KlineResponseDTO> items;
    try {
        items = co_await services_.requestPage(request);
    } catch (const std::exception &) {
        // noMoreHistory_ stays false after a failure, so a later call may try the same page again.
        finish();
        co_return;
    }
    if (alive.expired() || isClosed() || generation != requestGeneration_) {
        finish();
        co_return;
    }
    if (items.isEmpty()) {
        noMoreHistory_ = true;
        finish();
        co_return;
    }

    // A candle already loaded wins over the page's candle of the same time.
    std::map<qint64, std::shared_ptr<KLineEntity>> byTime;
    for (const KlineResponseDTO &item : std::as_const(items)) {
        if (auto candle = candleOf(item))
            byTime[candle->time] = std::make_shared<KLineEntity>(std::move(*candle));
    }
    for (const auto &candle : *candles_())
        byTime[candle->time] = candle;
    if (!byTime.empty()) {
        // The list is refilled in place and loaded candles keep their objects, so pointers to
        // either stay good. Loaded 3, 4, 5 and a page of 1, 2, 3 give 1, 2, 3, 4, 5 with the
        // loaded 3.
        KLineList &list = *candles_();
        list.clear();
        list.reserve(byTime.size());
        for (auto &[time, candle] : byTime)
            list.push_back(std::move(candle));
        oldestCandleTime_ = list.front()->time;
        calculateIndicators();
        candles_.refresh();
        closedCandleCount_ = qsizetype(list.size());
    }
    finish();
}

KlineRequestDTO KLineLogic::pageRequest(qint64 startTime, qint64 limit) const
{
    KlineRequestDTO request;
    if (const auto channel = marketTypeEnum(market_))
        request.market = *channel;
    request.ticker = ticker_;
    request.interval = value(period_()).toString();
    request.startTime = QString::number(startTime);
    request.limit = limit;
    return request;
}

void KLineLogic::calculateIndicators()
{
    if (!candles_()->empty())
        services_.requestStudies(candles_(), maPeriods());
}

void KLineLogic::recalculateIndicators()
{
    if (candles_()->empty())
        return;
    calculateIndicators();
    candles_.refresh();
    // Changed parameters can move the earliest anchor further back than the loaded candles reach.
    ensureVwapHistory();
}

SharedOperation<void> KLineLogic::ensureVwapHistory()
{
    // Callers share a load that is still running; a finished one is replaced, because settings or
    // candles may have changed since.
    if (!vwapHistoryWork_ || vwapHistoryWork_->isFinished())
        vwapHistoryWork_.emplace(loadVwapHistory(requestGeneration_));
    return *vwapHistoryWork_;
}

// Gives the earliest anchor among the study instances visible at this timeframe, so anchors at 300
// and 100 give 100. There is none without preferences, candles or a known bar length.
std::optional<qint64> KLineLogic::vwapAnchor() const
{
    const auto barSeconds = chartBarSeconds(period_());
    if (!services_.preferences || candles_()->empty() || !barSeconds)
        return std::nullopt;
    const QString timeframe = value(period_()).toString();
    const qint64 lastTime = candles_()->back()->time;
    std::optional<qint64> earliest;
    for (const auto &instance : services_.preferences->indicatorParameters().value()->professionalInstances()) {
        if (!instance.visibleAt(timeframe))
            continue;
        if (const auto anchor = vwapHistoryAnchor(instance, lastTime); anchor && (!earliest || *anchor < *earliest))
            earliest = anchor;
    }
    return earliest;
}

QCoro::Task<void> KLineLogic::loadVwapHistory(int generation)
{
    const AliveToken::Watch alive = alive_.watch();
    // Evaluated afresh before each page, since both the anchor and the first candle can move
    // during a wait. An anchor exists only for a non-empty list, so front is valid here.
    const auto uncovered = [this] {
        const auto anchor = vwapAnchor();
        return anchor && *anchor < candles_()->front()->time;
    };
    if (!uncovered())
        co_return;
    std::optional<qint64> maxBars;
    try {
        maxBars = co_await services_.maxBars();
    } catch (const std::exception &) {
        // An engine that is not ready loads nothing extra; the study is drawn
        // from the bars there are.
        co_return;
    }
    if (alive.expired() || !maxBars)
        co_return;
    const int rowLimit = int(std::clamp<qint64>(*maxBars, 0, std::numeric_limits<int>::max()));
    // Also ends when another load is running, as loadMore would then return without fetching.
    while (!isClosed() && generation == requestGeneration_ && !noMoreHistory_ && !isLoadingMore_
           && qint64(candles_()->size()) < rowLimit) {
        if (!uncovered())
            co_return;
        const qint64 firstBefore = candles_()->front()->time;
        co_await loadMore(true, rowLimit);
        // If the first candle did not get older, the page failed or brought nothing new; going on
        // could repeat the same request without end.
        if (alive.expired() || generation != requestGeneration_ || candles_()->empty()
            || candles_()->front()->time >= firstBefore)
            co_return;
    }
}

// During easing the candle's fields hold in-between numbers while its texts hold the target. If
// the high eases from 100 to 105, the field may read 102 and this returns 105, so the next tick
// does not lose the real high.
double KLineLogic::exactField(const KLineEntity &candle, ExactField field, QStringView key, double fallback) const
{
    // Texts this controller wrote hold its own doubles, which the text
    // gives back unchanged: no need to read them again.
    if (exactTexts_ && candle.extras && candle.extras == exactTexts_->columns)
        return exactTexts_->values[std::size_t(field)];
    return exactValue(candle, key).value_or(fallback);
}

void KLineLogic::setExactTexts(KLineEntity &candle, double open, double high, double low, double close,
                               double volume)
{
    static const std::array<QString, 5> keys{QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                             QStringLiteral("close"), QStringLiteral("volume")};
    // The order has to match both the keys above and ExactField, whose values index this array.
    const std::array<double, 5> values{open, high, low, close, volume};
    KLineEntity::BarColumns columns;
    columns.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A value written before keeps its text (the same double, the same text).
        const bool known = exactTexts_ && sameBits(exactTexts_->values[i], values[i]);
        columns.emplace_back(keys[i], known ? (*exactTexts_->columns)[i].second : exactText(values[i]));
    }
    // A new object each time: exactField recognises these values by the pointer, not by their
    // content.
    candle.extras = std::make_shared<const KLineEntity::BarColumns>(std::move(columns));
    // Only finite values read back as themselves.
    if (std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
        exactTexts_ = ExactTexts{candle.extras, values};
    else
        exactTexts_.reset();
}

bool KLineLogic::updateMarketQuote(const MarketQuoteItem &quote)
{
    const auto channel = marketTypeEnum(market_);
    if (quote.ticker != ticker_ || !channel || quote.marketType != qint64(value(*channel)))
        return false;
    const double ask = priceDouble(quote.ask);
    // Written as a negation so that a NaN is refused too. An empty list is accepted for the
    // real-time chart alone, since the other periods need a last candle to extend.
    if (!(ask > 0) || (candles_()->empty() && !isRT()))
        return false;
    applyTick(quote.time, ask);
    return true;
}

void KLineLogic::updateFrame(const KLineFrame &frame)
{
    if (frame.ticker != ticker_ || frame.market != value(market_))
        return;
    const double close = priceDouble(frame.close);
    const qint64 time = frame.time.toMSecsSinceEpoch();
    // Unlike a quote, a frame may open the first candle of an empty chart.
    if (!isRT() && candles_()->empty())
        appendCandle(time, close);
    else
        applyTick(time, close);
    eventBus().fire(KlineHighLowEvent{});
}

// Routes one price to the right change of the list. Outside the real-time period the list must not
// be empty; both callers check that.
void KLineLogic::applyTick(qint64 time, double price)
{
    if (isRT()) {
        appendRealtimePrice(time, price);
        return;
    }
    const KLineEntity &last = *candles_()->back();
    // A late tick, older than the last candle, would alter a bar that does not cover it.
    if (time < last.time)
        return;
    if (isDifferentCandle(last.time, time, period_())) {
        // The easing writes to whichever candle is last, so it must end before another is added,
        // or the old bar's values would land on the new one.
        finishLiveCandleAnimation();
        appendCandle(time, price);
        return;
    }
    const double high = std::max(exactField(last, ExactField::high, u"high", last.high), price);
    const double low = std::min(exactField(last, ExactField::low, u"low", last.low), price);
    animateLiveCandle(price, high, low);
}

void KLineLogic::appendRealtimePrice(qint64 time, double price)
{
    if (RealtimeChartSamples::append(*candles_(), QDateTime::fromMSecsSinceEpoch(time, QTimeZone::utc()), price)
        && !catchingUp_) {
        calculateIndicators();
        candles_.refresh();
    }
}

void KLineLogic::appendCandle(qint64 time, double price)
{
    // Taken before the new candle is added: with 200 candles the count is 200, the new one gets
    // index 200 and updateLastVol finds the one just closed at 199.
    closedCandleCount_ = qsizetype(candles_()->size());
    // The candle starts flat, with the four prices equal and no volume, at the time klineBarStart
    // gives for the tick.
    auto candle = std::make_shared<KLineEntity>(
        KLineEntity::fromCustom(klineBarStart(time, period_()), price, price, price, price, 0, 0.0));
    candles_()->push_back(std::move(candle));
    if (!catchingUp_) {
        calculateIndicators();
        candles_.refresh();
    }
    // Asked for during a catch-up as well, since the volume of the closed bar does not come from
    // ticks.
    startDetached(updateLastVol(), QStringLiteral("closed candle volume"));
}

// Writes the numbers to be shown and leaves the exact texts alone. Callers set or reset
// liveAnimationStart_ first, because easingSpan reads it.
void KLineLogic::setLastCandle(const CandleValues &values)
{
    KLineEntity &last = *candles_()->back();
    last.close = values.close;
    last.high = values.high;
    last.low = values.low;
    last.vol = values.vol;
    last.amount = values.amount;
    last.easingTo = easingSpan();
}

std::optional<KLineEntity::PriceSpan> KLineLogic::easingSpan() const
{
    if (!liveAnimationStart_)
        return std::nullopt;
    return KLineEntity::PriceSpan{animationTo_.high, animationTo_.low};
}

void KLineLogic::animateLiveCandle(double close, double high, double low)
{
    if (candles_()->empty())
        return;
    KLineEntity &last = *candles_()->back();
    const CandleValues target{close, high, low, exactField(last, ExactField::volume, u"volume", last.vol),
                              last.amount.value_or(0)};
    const CandleValues shown{last.close, last.high, last.low, last.vol, last.amount.value_or(0)};
    // Compared with where the candle is heading, or where it rests when nothing moves, so a
    // repeated price does not restart the easing.
    if (liveAnimationStart_ ? animationTo_ == target : shown == target)
        return;
    // Done before the studies are calculated, so that they can read the final values while the
    // drawn candle is still on its way.
    setExactTexts(last, last.open, high, low, close, target.vol);
    if (catchingUp_) {
        // Nobody saw the steps between: the candle stands where the quotes put it.
        liveAnimationFrames_.stop();
        liveAnimationStart_.reset();
        animationTo_ = target;
        setLastCandle(target);
        return;
    }
    // Starts from what is shown now, so a tick in mid-movement bends the motion without a jump and
    // gives it the full length again.
    animationFrom_ = shown;
    animationTo_ = target;
    liveAnimationStart_ = Clock::current().nowMs();
    calculateIndicators();
    liveAnimationFrames_.start();
}

void KLineLogic::advanceLiveCandleAnimation()
{
    if (candles_()->empty() || !liveAnimationStart_) {
        liveAnimationFrames_.stop();
        return;
    }
    const qint64 elapsedMs = Clock::current().nowMs() - *liveAnimationStart_;
    double t = std::clamp(double(elapsedMs) / double(animationLength.count()), 0.0, 1.0);
    // The candle moves on the frames of a fade, with the rows' tints, so
    // that the chart (the costliest view to paint) paints those frames
    // only; its end comes on the last of them before its time.
    if (endsOnThisMotionFrame(animationLength - std::chrono::milliseconds(elapsedMs), FramePace::fade))
        t = 1.0;
    // Fast at first and slow at the end: at half the time e is 1 - 0.125 = 0.875, so a move from
    // 100 to 108 already shows 107.
    const double e = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    const auto step = [e](double from, double to) { return from + (to - from) * e; };
    if (t >= 1.0) {
        liveAnimationFrames_.stop();
        // Reset before the last write, so that the candle is left without an easing span.
        liveAnimationStart_.reset();
        setLastCandle(animationTo_);
    } else {
        setLastCandle({step(animationFrom_.close, animationTo_.close), step(animationFrom_.high, animationTo_.high),
                       step(animationFrom_.low, animationTo_.low), step(animationFrom_.vol, animationTo_.vol),
                       step(animationFrom_.amount, animationTo_.amount)});
    }
    candles_.refresh();
}

// The last candle with its final values. At rest this is the live object itself, during easing a
// copy, so that the drawn candle is not disturbed; an empty list gives null.
std::shared_ptr<const KLineEntity> KLineLogic::lastCandleAtRest() const
{
    if (candles_()->empty())
        return nullptr;
    const std::shared_ptr<KLineEntity> &last = candles_()->back();
    if (!liveAnimationStart_)
        return last;
    auto resting = std::make_shared<KLineEntity>(*last);
    resting->close = animationTo_.close;
    resting->high = animationTo_.high;
    resting->low = animationTo_.low;
    resting->vol = animationTo_.vol;
    resting->amount = animationTo_.amount;
    resting->easingTo.reset();
    return resting;
}

void KLineLogic::finishLiveCandleAnimation()
{
    if (!liveAnimationStart_ || candles_()->empty())
        return;
    liveAnimationFrames_.stop();
    liveAnimationStart_.reset();
    setLastCandle(animationTo_);
    // The step that follows the catch-up calculates and refreshes once for everything.
    if (catchingUp_)
        return;
    calculateIndicators();
    candles_.refresh();
}

QCoro::Task<void> KLineLogic::updateLastVol()
{
    if (candles_()->empty() || isRT() || closedCandleCount_ == 0)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const KLineListPtr list = candles_();
    // Held by pointer because a page of older candles loaded during the wait shifts the index.
    const std::shared_ptr<KLineEntity> closed = (*list)[std::size_t(closedCandleCount_ - 1)];
    QList<KlineResponseDTO> items;
    try {
        items = co_await services_.requestPage(pageRequest(closed->time, 1));
    } catch (const std::exception &) {
        co_return;
    }
    // A different list means the period was changed or reloaded; a candle no longer in the list
    // has nothing left to update.
    if (alive.expired() || isClosed() || list != candles_()
        || std::find(list->begin(), list->end(), closed) == list->end())
        co_return;
    for (const KlineResponseDTO &item : std::as_const(items)) {
        if (item.openTimeMs == closed->time && item.volume) {
            closed->vol = real(item.volume);
            // A candle with texts needs both changed, or readers of the exact text would still see
            // the old volume.
            if (closed->extras)
                replaceExactText(*closed, QStringLiteral("volume"), item.volume->toString());
            calculateIndicators();
            candles_.refresh();
            co_return;
        }
    }
}

} // namespace tavrin
