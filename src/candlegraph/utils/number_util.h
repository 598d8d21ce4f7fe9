#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Volume texts and price decimals of the chart.
class NumberUtil {
public:
    NumberUtil() = delete;

    // A volume: "1.23B" from 1e9, "1.23M" from 1e6, "12.35K" from 10,000
    // (not from 1,000), below that the number with 4 decimals ("9999.0000").
    // Fixed decimals round the exact binary value half away from zero.
    static QString format(double n);

    // The count of characters after the first "." of the shortest text that
    // reads back as d (12.345 -> 3, 100.0 -> 1, 1e-7 -> 0, 1.5e-7 -> 4).
    static int getDecimalLength(double d);
    // The largest getDecimalLength of the four.
    static int getMaxDecimalLength(double a, double b, double c, double d);
};

// Whether a value is worth printing: false when absent, 0 or a magnitude
// that prints as "0.0000"; true otherwise, also for NaN.
bool notNullOrZero(const std::optional<double> &value);

} // namespace tavrin
