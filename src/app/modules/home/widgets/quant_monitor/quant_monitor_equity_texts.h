#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The equity panel's fixed texts.
struct QuantMonitorEquityTexts {
    // Signed percent with two decimals: "+" only when the fraction itself is
    // above 0, "—" for none.
    static QString percent(const std::optional<Decimal> &fraction);
    // The largest drawdown as a percent with two decimals, "—" for none.
    static QString drawdown(const std::optional<Decimal> &fraction);
    // Whether that text reads a loss: a drawdown that rounds to 0.00 % (or
    // none) is neither gain nor loss.
    static bool drawdownIsLoss(const std::optional<Decimal> &fraction);
    // "MM-dd " (with the date) and "HH:mm:ss" of the local time.
    static QString clock(const QDateTime &time, bool date = false);
    // The tokens of the clock without the date, for the chart engine's
    // kept date texts.
    static const QStringList &clockTokens();
    // A value of the left labels and the tooltips: money for the net value,
    // else percent with two decimals.
    static QString axisValue(double value, QuantEquityMetric metric);
    // ISO 8601 local time with milliseconds, and microseconds when they
    // are not 0, without a zone.
    static QString startTime(const QDateTime &time);
};

} // namespace tavrin
