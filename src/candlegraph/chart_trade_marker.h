#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavrin {

// One order event (a fill, or a strategy's signal) drawn on its candle: the
// chart places it on the last candle whose time is at or before `time`.
struct ChartTradeMarker {
    // The host's identity of the event; never drawn.
    QString id;
    // Milliseconds since the epoch.
    qint64 time = 0;
    double price = 0;
    bool isBuy = true;
    // A translated buy or sell word (or a strategy label) for the host's own
    // lists; never drawn.
    QString title;
    // ARGB.
    quint32 color = 0;
    // The badge text; none draws "B" for a buy and "S" for a sell.
    std::optional<QString> label;
    // The body of the detail card.
    std::optional<QString> detail;
    // An extra last line of the detail card, in the marker's colour.
    std::optional<QString> note;
    // Appearance progress, taken within 0 to 1; 1 is fully shown, below 1
    // the marker animates in.
    double reveal = 1.0;

    friend bool operator==(const ChartTradeMarker &, const ChartTradeMarker &) = default;
};

} // namespace tavrin
