#pragma once

#include "app/utils/decimal/decimal.h"
#include "theme/kit_role_colors.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace tavrin {

// The texts and colours of the live price views. Rise and fall colours are
// the same in both schemes.
struct RealTimePriceTexts {
    static constexpr QRgb riseColor = kitRoleColors(Brightness::dark).rise;
    static constexpr QRgb fallColor = kitRoleColors(Brightness::dark).fall;

    // "+" before a value above zero, then exactly two decimals: +1.25,
    // -0.40, 0.00.
    static QString signedTwoDecimals(const Decimal &value);
    // The same sign rule with exactly `decimals` decimals.
    static QString signedFixed(const Decimal &value, int decimals);
    // The same with "%" after it.
    static QString rateText(const Decimal &rate);
    // The price rounded to exactly `decimals` decimals when fixed, else the
    // decimal's own text.
    static QString priceText(const Decimal &price, bool fixedDecimals, int decimals);
    // Rise green above zero, fall red below, none at zero.
    static std::optional<QRgb> directionColor(const Decimal &value);
    // The colour with white at 35 % laid over it.
    static QRgb lightened(QRgb color);
};

} // namespace tavrin
