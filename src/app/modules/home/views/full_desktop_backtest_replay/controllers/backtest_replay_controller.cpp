/*
 * Drives the replay of a candle list: a cursor counts the candles shown, starting at 1, and a
 * repeating timer moves it on until it reaches the candle count and playback halts. Seeking,
 * stepping and the jumps from fills and logs move the same cursor, and listeners are told after a
 * change. With external playback, the controls call callbacks instead of running the timer, and
 * the paused flag just mirrors what was asked. While an execution runs, local playback controls
 * are ignored and progress comes from its bar counts. Without loaded candles, a built-in demo list
 * is used.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller_parts.h"
#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/utils/clock/clock.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// frameInterval() cuts the last character and reads the rest as a number, so an entry must be
// digits followed by one character.
const QStringList kSpeeds = {u"1x"_s, u"2x"_s, u"5x"_s, u"10x"_s, u"20x"_s};

ReplayOrderFill demoFill()
{
    ReplayOrderFill fill;
    fill.id = u"demo-gold-buy"_s;
    // Built in local time, as are the demo candles, so the fill keeps its place among them in any
    // time zone: 229 days after the first candle, it falls between index 28 (day 224) and index 29
    // (day 232).
    fill.timeMs = QDateTime(QDate(2026, 6, 18), QTime(10, 0)).toMSecsSinceEpoch();
    fill.price = 3476.2;
    fill.quantity = 10;
    fill.isBuy = true;
    return fill;
}

KLineListPtr demoCandles()
{
    // Both arrays hold 38 entries, the bound of the loop below; a change of length must be made in
    // all three places.
    static constexpr int closes[] = {2700, 2740, 2805, 2782, 2840, 2812, 2860, 2830, 2885, 2910, 2890, 2950, 2990,
                                     2960, 3010, 2980, 3050, 3090, 3065, 3120, 3170, 3140, 3200, 3240, 3220, 3290,
                                     3320, 3285, 3340, 3375, 3340, 3415, 3460, 3425, 3500, 3555, 3500, 3460};
    static constexpr int volumes[] = {18, 25, 34, 21, 27, 20, 36, 22, 31, 28, 24, 30, 34, 23, 38, 29, 48, 67, 31,
                                      37, 44, 26, 39, 35, 29, 47, 33, 42, 31, 39, 52, 46, 36, 63, 42, 75, 54, 45};
    auto candles = std::make_shared<KLineList>();
    const QDateTime start(QDate(2025, 11, 1), QTime(0, 0));
    for (int i = 0; i < 38; ++i) {
        const double close = closes[i];
        // A candle opens halfway between the previous close and its own; the first takes a
        // previous close 18 lower. For i = 1 the open is (2700 + 2740) / 2 = 2720, the high 2740 +
        // 22 + 5 = 2767 and the low 2720 - 19 - 4 = 2697.
        const double previous = i == 0 ? close - 18 : closes[i - 1];
        const double open = (previous + close) / 2;
        candles->push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(
            start.addDays(qint64(i) * 8).toMSecsSinceEpoch(), open, std::max(open, close) + 22 + (i % 4) * 5,
            std::min(open, close) - 19 - (i % 3) * 4, close, volumes[i] * 1000.0)));
    }
    return candles;
}

} // namespace

BacktestReplayController::BacktestReplayController(std::optional<std::vector<ReplayOrderFill>> fills)
    : speed_(u"1x"_s),
      logCategories_{QuantReplayLogCategory::runtime, QuantReplayLogCategory::order, QuantReplayLogCategory::position},
      wholeIndicators_(std::make_unique<FinancialChartIndicatorData>()),
      indicatorData_(std::make_unique<FinancialChartIndicatorData>()), chartCache_(std::make_unique<ChartCache>()),
      chartIndexes_(std::make_unique<ReplayChartIndexPreparation>()),
      indicatorCache_(std::make_unique<IndicatorCache>()),
      strategyName_(u"黄金均线策略 · 示例回放"_s), instrument_(u"GOLD（XAUUSD）"_s),
      fillOrder_(std::make_unique<FillOrder>()), markerCache_(std::make_unique<MarkerCache>())
{
    // No argument means the demo fill, while an empty vector means no fills at all. Fills that
    // cannot be shown are dropped before setFills() sees them.
    std::vector<ReplayOrderFill> kept;
    for (const ReplayOrderFill &fill : fills.value_or(std::vector<ReplayOrderFill>{demoFill()}))
        if (fill.isShowable())
            kept.push_back(fill);
    setFills(std::move(kept));
    wholeIndicatorSubscription_ = wholeIndicators_->subscribe([this] { notify(); });
    indicatorSubscription_ = indicatorData_->subscribe([this] { notify(); });
    lifecycleSubscription_ = AppLifecycle::subscribe(*this);
}

BacktestReplayController::~BacktestReplayController()
{
    dispose();
}

Subscription BacktestReplayController::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void BacktestReplayController::notify() const
{
    if (!disposed_)
        const_cast<ListenerList<> &>(listeners_).notify();
}

// Releases the indicator subscriptions before disposing of the indicator data, so that nothing
// announced during disposal comes back through notify(). A second call, such as the destructor's
// after an explicit one, returns at once.
void BacktestReplayController::dispose()
{
    if (disposed_)
        return;
    halt();
    wholeIndicatorSubscription_ = Subscription();
    indicatorSubscription_ = Subscription();
    wholeIndicators_->dispose();
    indicatorData_->dispose();
    lifecycleSubscription_ = Subscription();
    disposed_ = true;
}

// Leaving the resumed state pauses the replay; coming back does not start it again.
void BacktestReplayController::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state != AppLifecycleState::resumed)
        pause();
}

// Stops without telling the listeners, so callers can finish their own changes and notify once.
void BacktestReplayController::halt()
{
    timer_.cancel();
    timer_ = Timer();
    paused_ = true;
}

void BacktestReplayController::startTimer()
{
    timer_ = Timer();
    timer_ = Clock::current().repeating(frameInterval(), [this] { tick(); });
}

// The step onto the last candle halts in the same tick: with 38 candles, going from 37 to 38
// leaves paused_ set before listeners hear of it. A tick raises advanceCount_ but not revision_,
// which marks jumps and restarts.
void BacktestReplayController::tick()
{
    if (cursor_ < candleCount()) {
        ++cursor_;
        ++advanceCount_;
    }
    if (cursor_ >= candleCount())
        halt();
    notify();
}

void BacktestReplayController::play()
{
    if (externalPlayback_) {
        if (externalPlay)
            externalPlay();
        // The engine plays: the controls show it as playing.
        setExternalPaused(false);
        return;
    }
    if (executing_ || !paused_)
        return;
    // Playing from the end starts over at the first candle.
    if (reachedEnd())
        cursor_ = 1;
    paused_ = false;
    ++revision_;
    startTimer();
    notify();
}

void BacktestReplayController::pause()
{
    if (externalPlayback_) {
        if (externalPause)
            externalPause();
        setExternalPaused(true);
        return;
    }
    if (paused_)
        return;
    halt();
    notify();
}

void BacktestReplayController::stop()
{
    // Tests the callback itself, not externalPlayback_. When it is set, the cursor and the paused
    // flag stay untouched here.
    if (externalStop) {
        externalStop();
        return;
    }
    if (executing_)
        return;
    halt();
    cursor_ = 1;
    ++revision_;
    notify();
}

void BacktestReplayController::step()
{
    if (externalPlayback_) {
        if (externalStep)
            externalStep();
        setExternalPaused(true);
        return;
    }
    if (executing_)
        return;
    halt();
    // At the last candle the cursor stays, yet the step still ends playback and notifies.
    if (cursor_ < candleCount()) {
        ++cursor_;
        ++advanceCount_;
    }
    ++revision_;
    notify();
}

void BacktestReplayController::seek(double fraction)
{
    // A NaN would pass through the clamp and make the conversion to int undefined, so fractions
    // that are not finite are ignored.
    if (executing_ || !std::isfinite(fraction))
        return;
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    const int count = candleCount();
    // Maps 0..1 onto cursor 1..count. With 38 candles, 0.5 gives 18.5, rounded to 19, so cursor
    // 20; an empty or single-candle list gives 1.
    cursor_ = int(std::round(clamped * double(std::max(0, count - 1)))) + 1;
    ++revision_;
    // Arriving at the end halts as a tick would. Elsewhere a running replay restarts its timer, so
    // the new position is shown for a full interval.
    if (cursor_ == count)
        halt();
    else if (!paused_)
        startTimer();
    notify();
}

void BacktestReplayController::setExternalPaused(bool paused)
{
    if (paused_ == paused)
        return;
    paused_ = paused;
    notify();
}

void BacktestReplayController::togglePause()
{
    if (paused_)
        play();
    else
        pause();
}

void BacktestReplayController::setSpeed(const QString &speed)
{
    if (!kSpeeds.contains(speed) || speed == speed_)
        return;
    speed_ = speed;
    if (externalPlayback_) {
        if (externalSpeed)
            externalSpeed(speed);
    } else if (!paused_) {
        // The running timer keeps the interval it was made with, so it is replaced; a paused
        // replay picks up the new speed at the next play().
        startTimer();
    }
    notify();
}

// One second divided by the speed: "5x" gives 200 ms and "20x" gives 50 ms. The lower bound of 1
// keeps a text that is not a number from dividing by zero.
std::chrono::milliseconds BacktestReplayController::frameInterval() const
{
    const qint64 times = QStringView(speed_).chopped(1).toLongLong();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(1000000 / std::max<qint64>(1, times)));
}

int BacktestReplayController::candleCount() const
{
    return int(candles().size());
}

const KLineList &BacktestReplayController::candles() const
{
    if (!ohlcData_)
        ohlcData_ = demoCandles();
    return *ohlcData_;
}

QString BacktestReplayController::playLabel() const
{
    // The end is tested first, so a list of one candle, where cursor 1 is also the end, offers a
    // replay.
    if (cursor_ == candleCount())
        return u"重播"_s;
    return cursor_ == 1 ? u"播放"_s : u"继续"_s;
}

double BacktestReplayController::progress() const
{
    if (executing_)
        return executionTotalBars_ == 0 ? 0.0 : double(executionBars_) / double(executionTotalBars_);
    const int count = candleCount();
    // The inverse of seek(): cursor 20 of 38 is 19 / 37, about 0.51. Fewer than two candles give
    // 0, which avoids a division by zero.
    return count > 1 ? double(cursor_ - 1) / double(count - 1) : 0.0;
}

std::vector<std::pair<QString, QString>> BacktestReplayController::chartPeriods() const
{
    return replayChartPeriods(sourcePeriodMs_);
}

void BacktestReplayController::setChartPeriod(const QString &key)
{
    const auto periods = chartPeriods();
    if (std::none_of(periods.begin(), periods.end(), [&](const auto &period) { return period.first == key; }))
        return;
    const qint64 period = key.toLongLong();
    if (period == effectiveChartPeriodMs())
        return;
    chartPeriodMs_ = period;
    ++revision_;
    notify();
}

// A chosen period survives a new source as long as it is still offered; otherwise the choice is
// cleared. Listeners are not told here.
void BacktestReplayController::configureChartPeriod(qint64 sourcePeriodMs)
{
    sourcePeriodMs_ = sourcePeriodMs;
    if (chartPeriodMs_) {
        const auto periods = chartPeriods();
        const QString key = QString::number(*chartPeriodMs_);
        if (std::none_of(periods.begin(), periods.end(), [&](const auto &period) { return period.first == key; }))
            chartPeriodMs_.reset();
    }
}

void BacktestReplayController::setLineMode(bool lineMode)
{
    if (lineMode == lineMode_)
        return;
    lineMode_ = lineMode;
    notify();
}

FinancialChartSettings BacktestReplayController::chartSettings() const
{
    if (chartSettingsOverride_)
        return *chartSettingsOverride_;
    // The defaults are kept while the stored indicator set stays, so that
    // the prepared indicators are not prepared again for equal settings.
    const auto &provider = chartParametersProvider();
    // Parameter sets are compared by pointer, so a new set renews the defaults, while a missing
    // provider or a null set keeps those already made.
    const FinancialIndicatorParameters::Ptr current = provider ? provider() : nullptr;
    if (!defaultChartSettings_ || (current && defaultChartSettings_->parameters() != current))
        defaultChartSettings_ = FinancialChartSettings(MainState::NONE);
    return *defaultChartSettings_;
}

void BacktestReplayController::setChartSettings(FinancialChartSettings settings)
{
    chartSettingsOverride_ = std::move(settings);
    notify();
}

std::optional<QString> BacktestReplayController::chartIndicatorFailure() const
{
    // A longer period's chart holds the whole buckets' values and its own.
    return chartAggregated() && indicatorCache_->prepared ? indicatorData_->failure() : wholeIndicators_->failure();
}

void BacktestReplayController::selectFill(const ReplayOrderFill &fill)
{
    const KLineList &list = candles();
    std::optional<qsizetype> index;
    if (fill.barIndex) {
        // Bar indexes count from 1. Without one, the first candle at or after the fill's time is
        // taken, and a fill later than the last candle selects nothing.
        index = *fill.barIndex - 1;
    } else {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const std::shared_ptr<KLineEntity> &candle) { return candle->time >= fill.timeMs; });
        if (found != list.end())
            index = found - list.begin();
    }
    if (!index)
        return;
    // The fraction is chosen so that seek() rounds back to this index: index 29 of 38 gives 29 /
    // 37 and so cursor 30.
    seek(list.size() <= 1 ? 0.0 : double(*index) / double(list.size() - 1));
}

void BacktestReplayController::selectLog(const QuantReplayLog &entry)
{
    // A log entry stops local playback before the jump, whereas selectFill() lets it run on.
    halt();
    const int count = candleCount();
    if (count <= 1) {
        seek(0);
        return;
    }
    // Out-of-range bars go to the nearest end: with 38 candles, bar 40 becomes 38 and bar 0
    // becomes 1.
    seek(double(std::clamp(entry.barIndex, 1, count) - 1) / double(count - 1));
}

void BacktestReplayController::selectRecordsTab(int index)
{
    if (index < 0 || index > 2 || index == recordsTab_)
        return;
    recordsTab_ = index;
    notify();
}

void BacktestReplayController::setLogCategory(QuantReplayLogCategory category, bool shown)
{
    if (shown)
        logCategories_.insert(category);
    else
        logCategories_.erase(category);
    notify();
}

void BacktestReplayController::selectReplaySurfaceMetric(OptimizationMetric metric)
{
    if (metric == replaySurfaceMetric_)
        return;
    replaySurfaceMetric_ = metric;
    notify();
}

} // namespace tavrin
