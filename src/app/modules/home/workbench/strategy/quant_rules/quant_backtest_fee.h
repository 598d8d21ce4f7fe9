#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The fee rate of a backtest, held in basis points (10000 is 100 %).
class QuantBacktestFee {
public:
    // The text to show for a stored rate, or nothing when it is valid:
    // "手续费率：请输入 0～100 之间的百分比，可填小数" for a rate that is not a
    // decimal from 0 to 10000, "手续费率：百分比最多支持 14 位有效小数" for one
    // with more than 12 decimal places once trailing zeros are dropped.
    static std::optional<QString> bpsError(const QString &bps);
};

} // namespace tavrin
