#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

// The rules that the MACD, oscillator and overlay and pane configurations
// share: how their parameter texts read as numbers, the integer parameter
// rule with its message, the line width range and the timeframe filter.
class ConfigurationChecks {
public:
    static constexpr qint64 kMaxInteger = 10000;

    // The integer of a parameter text that is exactly the decimal form of
    // an integer from 1 to maximum (no sign, no leading zero, no white
    // space); nothing otherwise.
    static std::optional<qint64> integerParameter(QStringView text, qint64 maximum = kMaxInteger);
    // "<key>: enter a positive integer (1–<maximum>)."
    static QString integerMessage(const QString &key, qint64 maximum = kMaxInteger);

    // A decimal number text, surrounding white space ignored: an optional
    // sign, digits with an optional fraction (or a point and digits) and an
    // optional exponent. A value too large for a double reads as an
    // infinity, one too small as zero. Nothing for any other text.
    static std::optional<double> number(QStringView text);
    // A number text with a finite value.
    static std::optional<double> finiteNumber(QStringView text);
    // Whether the text reads as a finite number from low to high inclusive.
    static bool numberWithin(QStringView text, double low, double high);

    // "Line Width must be 0.5–4." unless the width is finite and in range.
    static std::optional<QString> lineWidthError(double lineWidth);

    // An instance with these timeframe codes shows at the code when the
    // list is empty or holds it.
    static bool shownAt(const QStringList &timeframes, QStringView timeframe);

    // The price sources a study reads: open, high, low, close, hl2, hlc3,
    // ohlc4.
    static const QStringList &priceSources();
};

} // namespace tavrin
