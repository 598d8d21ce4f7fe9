/*
 * Builds a time-ordered equity series for one account, with its returns and largest drawdown. Each
 * reading passes through record(), which runs once at construction and again whenever the followed
 * source calls back. The start, day-start and peak values kept there are the bases of the ratios,
 * and a change of account resets them together with the points.
 */
#include "app/quant/presentation/live/quant_monitor_equity.h"

#include "app/utils/clock/clock.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

std::optional<double> plotted(const std::optional<Decimal> &value)
{
    return value ? std::optional<double>(decimalToDouble(*value)) : std::nullopt;
}

} // namespace

QuantMonitorEquityPoint QuantMonitorEquityPoint::of(QDateTime time, Decimal equity, std::optional<Decimal> returnRatio,
                                                    std::optional<Decimal> dayReturnRatio)
{
    // Built first, because the return statement moves the time and the decimals away.
    QuantMonitorEquityPlot plot{time.toMSecsSinceEpoch(), time.date(), decimalToDouble(equity), plotted(returnRatio),
                                plotted(dayReturnRatio)};
    return {std::move(time), std::move(equity), std::move(returnRatio), std::move(dayReturnRatio), std::move(plot)};
}

QuantMonitorEquity::QuantMonitorEquity(Options options) : options_(std::move(options))
{
    if (!options_.nowMs)
        options_.nowMs = [] { return Clock::current().nowMs(); };
    if (options_.follow)
        following_ = options_.follow([this] { record(); });
    record();
}

std::optional<Decimal> QuantMonitorEquity::equity() const
{
    return points_.isEmpty() ? std::nullopt : std::optional<Decimal>(points_.back().equity);
}

std::optional<Decimal> QuantMonitorEquity::returnRatio() const
{
    return points_.isEmpty() ? std::nullopt : points_.back().returnRatio;
}

std::optional<Decimal> QuantMonitorEquity::maxDrawdown() const
{
    return points_.isEmpty() ? std::nullopt : std::optional<Decimal>(drawdown_);
}

Subscription QuantMonitorEquity::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void QuantMonitorEquity::dispose()
{
    disposed_ = true;
    following_.cancel();
    listeners_.close();
}

// The signed change relative to the base: 90 against 120 gives -0.25. A missing, zero or negative
// base gives none, which also avoids dividing by zero.
std::optional<Decimal> QuantMonitorEquity::ratio(const Decimal &value, const std::optional<Decimal> &base)
{
    if (!base || base->sign() <= 0)
        return std::nullopt;
    return (value - *base).divide(*base, 12);
}

void QuantMonitorEquity::clear()
{
    points_.clear();
    startEquity_.reset();
    dayStartEquity_.reset();
    peak_.reset();
    currentDay_.reset();
    startTime_.reset();
    drawdown_ = Decimal();
}

void QuantMonitorEquity::record()
{
    if (disposed_ || !options_.read)
        return;
    const QuantMonitorEquityAccount account = options_.read();
    std::optional<QString> key;
    // Wallet number and coin together identify the series, so switching either one starts a new
    // series. The key stays none while the account is not ready.
    if (account.ready)
        key = account.walletNumber.value_or(QString()) + u'/' + QString::number(account.coinCode);
    if (key != accountKey_) {
        accountKey_ = key;
        clear();
        if (!key) {
            listeners_.notify();
            return;
        }
    } else if (!key) {
        return;
    }
    if (!account.equity)
        return;
    const Decimal &equity = *account.equity;

    qint64 nowMs = options_.nowMs();
    // A clock set back keeps the series in order: the reading joins the newest point.
    if (!points_.isEmpty())
        nowMs = std::max(nowMs, points_.back().plot.ms);
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(nowMs);
    if (!startTime_)
        startTime_ = time;
    if (!startEquity_)
        startEquity_ = equity;
    const QDate day = time.date();
    // The first reading of each calendar date becomes the base of that day's return; the very
    // first reading counts as one too.
    if (day != currentDay_) {
        currentDay_ = day;
        dayStartEquity_ = equity;
    }
    if (!peak_ || equity > *peak_)
        peak_ = equity;
    // The peak is already updated, so the ratio is zero or negative. A peak of 120 and an equity
    // of 90 give a drawdown of 0.25, which a later recovery does not lower.
    if (const std::optional<Decimal> fall = ratio(equity, peak_); fall && -*fall > drawdown_)
        drawdown_ = -*fall;

    QuantMonitorEquityPoint point = QuantMonitorEquityPoint::of(time, equity, ratio(equity, startEquity_), ratio(equity, dayStartEquity_));
    // Readings within one second share a point: one at 10900 ms replaces one at 10200 ms.
    if (!points_.isEmpty() && points_.back().plot.ms / 1000 == nowMs / 1000) {
        // Most changes of the account leave its equity as it was.
        if (points_.back().equity == point.equity)
            return;
        points_.back() = std::move(point);
    } else {
        points_.append(std::move(point));
        // Dropping the oldest point leaves the start, day and peak values alone, so returns are
        // still measured from the first reading.
        if (points_.size() > maximumPoints)
            points_.removeFirst();
    }
    listeners_.notify();
}

} // namespace tavrin
