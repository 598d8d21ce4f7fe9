#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// One order event drawn on its candle: the chart places it on the last
// candle whose time is at or before `time`.
struct ChartTradeMarker {
    QString id;
    qint64 time = 0;
    double price = 0;
    bool isBuy = true;
    // A translated buy or sell word for the host's own lists.
    QString title;
    quint32 color = 0;
    // The badge text; none draws "B" or "S".
    std::optional<QString> label;
    std::optional<QString> detail;
    std::optional<QString> note;
    // Appearance progress from 0 to 1; 1 is fully shown.
    double reveal = 1.0;

    friend bool operator==(const ChartTradeMarker &, const ChartTradeMarker &) = default;
};

} // namespace tavrin
