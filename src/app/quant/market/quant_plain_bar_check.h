#pragma once

#include "app/utils/json/json_value.h"

#include <QStringView>

#include <compare>
#include <optional>

namespace tavrin {

// A shortcut for the "Bar" check of the import, for the written forms
// nearly every file uses: times "YYYY-MM-DDTHH:MM:SS" with an optional
// fraction and "Z" or "+00:00", read at fixed positions, and prices of at most 17
// digits before and after the point. It says yes only where the schema
// validator would pass the bar, and it is used only over a schema whose
// bar definitions are the ones it reproduces; for anything else it says
// nothing and the validator decides, with its own messages.
class QuantPlainBarCheck {
public:
    struct Instants {
        qint64 open = 0;
        qint64 close = 0;
    };
    // A decimal of at most 17 digits on either side of the point, the
    // fraction scaled to 17 digits, so the pair orders like the value.
    struct Decimal {
        quint64 whole = 0;
        quint64 fraction = 0;
        friend auto operator<=>(const Decimal &, const Decimal &) = default;
    };

    // Whether the schema's "Bar" definition and those it refers to are the
    // ones this check reproduces (instrument_id as the import's pattern).
    static bool knows(const JsonObject &schema);

    // The instants of the bar of these texts when it certainly passes
    // "Bar", else nothing.
    static std::optional<Instants> check(QStringView instrumentId, QStringView timeframe, QStringView openTime,
                                         QStringView closeTime, QStringView open, QStringView high, QStringView low,
                                         QStringView close, QStringView volume);

    // The instant of a time of the fixed form that is a calendar timestamp;
    // nothing for any other text (which may still be a valid one).
    static std::optional<qint64> plainInstant(QStringView text);
    // A non-negative decimal of the plain form, else nothing.
    static std::optional<Decimal> plainDecimal(QStringView text);
    // Whether the text matches "^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$".
    static bool isPlainId(QStringView text);
};

} // namespace tavrin
