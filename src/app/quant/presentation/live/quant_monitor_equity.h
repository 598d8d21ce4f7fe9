#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace tavrin {

// A reading's place on the equity chart, taken once when it is recorded:
// the chart is drawn again at every push over thousands of readings. Plain
// numbers for drawing only; the figures themselves stay the decimals.
struct QuantMonitorEquityPlot {
    qint64 ms = 0;
    QDate day; // local
    double equity = 0;
    std::optional<double> returnRatio;
    std::optional<double> dayReturnRatio;

    friend bool operator==(const QuantMonitorEquityPlot &, const QuantMonitorEquityPlot &) = default;
};

// One recorded reading of the account's equity.
struct QuantMonitorEquityPoint {
    QDateTime time; // local time
    Decimal equity;
    // Since the series' first reading, as a fraction (0.01 is 1 %).
    std::optional<Decimal> returnRatio;
    // Since the first reading of the point's local day.
    std::optional<Decimal> dayReturnRatio;
    QuantMonitorEquityPlot plot;

    // The reading with its plot.
    static QuantMonitorEquityPoint of(QDateTime time, Decimal equity, std::optional<Decimal> returnRatio,
                                      std::optional<Decimal> dayReturnRatio);

    friend bool operator==(const QuantMonitorEquityPoint &, const QuantMonitorEquityPoint &) = default;
};

// What the equity curve reads of the account monitor at each of its changes.
struct QuantMonitorEquityAccount {
    bool ready = false;
    std::optional<QString> walletNumber;
    qint64 coinCode = 0; // CoinTypeEnum value of the selected account
    // Balance plus floating profit; none while a figure is missing.
    std::optional<Decimal> equity;
};

// The equity of the account the monitor shows, as a series of at most one
// point per wall-clock second and at most 4096 points, with the return
// since the first point and since the day's first point, and the largest
// drawdown. Points come only from the monitor's changes; another account
// or wallet starts a new series, and an account that stops being ready
// empties it. UI thread only.
class QuantMonitorEquity {
public:
    static constexpr qsizetype maximumPoints = 4096;

    struct Options {
        std::function<QuantMonitorEquityAccount()> read;
        // Subscribes to the monitor's change notifications.
        std::function<Subscription(std::function<void()>)> follow;
        // Epoch milliseconds; empty takes the current clock.
        std::function<qint64()> nowMs{};
    };

    explicit QuantMonitorEquity(Options options);

    const QVector<QuantMonitorEquityPoint> &points() const noexcept { return points_; }
    std::optional<Decimal> equity() const;
    std::optional<Decimal> returnRatio() const;
    std::optional<Decimal> maxDrawdown() const;
    const std::optional<QDateTime> &startTime() const noexcept { return startTime_; }

    // Told after each recorded point and after a reset.
    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const;
    void dispose();

    // (value - base) / base, cut toward zero at 12 places when it does not
    // end; none for a base that is missing or not above zero.
    static std::optional<Decimal> ratio(const Decimal &value, const std::optional<Decimal> &base);

private:
    void record();
    void clear();

    Options options_;
    QVector<QuantMonitorEquityPoint> points_;
    std::optional<QString> accountKey_;
    std::optional<Decimal> startEquity_;
    std::optional<Decimal> dayStartEquity_;
    std::optional<QDate> currentDay_;
    std::optional<Decimal> peak_;
    Decimal drawdown_;
    std::optional<QDateTime> startTime_;
    bool disposed_ = false;
    ListenerList<> listeners_;
    Subscription following_;
};

} // namespace tavrin
