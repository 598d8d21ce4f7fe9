#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The fee rate of a backtest: stored in basis points (0 to 10000, that is
// 0 % to 100 %), edited in percent. Refusals are the Chinese texts shown
// next to the field.
class QuantBacktestFee {
public:
    // The basis-points text of a typed percentage (".5" is 50, "007" is
    // 700), or FormatException with the text to show.
    static QString percentToBps(const QString &percent);
    // The percentage text of a stored rate; a text that is no decimal
    // fails with QuantDecimal's FormatException.
    static QString bpsToPercent(const QString &bps);
    // The text to show for a stored rate, or nothing when it is valid.
    static std::optional<QString> bpsError(const QString &bps);
};

} // namespace tavrin
