#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The UTC date-times a backtest range may be bounded by: "2024-01-01T00:00:00Z",
// also with "T" written as a blank, without seconds, or with up to six
// digits of fractional seconds; always ending in "Z".
class UtcInstant {
public:
    // Microseconds since the epoch, or nothing for any other text.
    static std::optional<qint64> parse(const QString &text);
};

} // namespace tavrin
