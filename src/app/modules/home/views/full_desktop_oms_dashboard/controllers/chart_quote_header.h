#pragma once

#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// The last live figures of the chart's instrument.
struct ChartLiveQuote {
    std::optional<Decimal> ask;
    std::optional<Decimal> change;
    std::optional<Decimal> percent;
};

// The texts of the chart panel's quote header: the live figures first,
// then the loaded detail, "—" for what neither has.
struct ChartQuoteHeader {
    QString name;
    QString logo;
    QString price;
    QString change;
    // Absent without a percent.
    std::optional<QString> percent;
    // Up when the percent (zero when absent) is at or above zero.
    bool up = true;
    QString open;
    QString high;
    QString low;
    QString amplitude;
    QString volume;

    static ChartQuoteHeader of(const std::optional<TickerDetailDTO> &detail, const ChartLiveQuote &live,
                               const QString &symbol);

    // "—" without a value, else exactly `precision` decimals (0 to 8).
    static QString format(const std::optional<Decimal> &value, qint64 precision = 2);
    // The chart view's height in the panel's free height.
    static int chartHeight(qreal available);
    // The active tab within a list of `length` tabs (0 for none).
    static int clampedIndex(int activeIndex, qsizetype length);
};

} // namespace tavrin
