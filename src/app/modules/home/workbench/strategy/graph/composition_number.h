#pragma once

#include <QStringView>

#include <optional>

namespace tavrin {

// How setting texts are read as numbers. These readings only check and
// compare what the user typed (periods, percentages, ranges); amounts are
// never computed from them, so a double serves.
class CompositionNumber {
public:
    // A number text: surrounding white space ignored; an integer (optional
    // sign, decimal digits or a 0x/0X hexadecimal literal), else a
    // floating-point literal (optional sign, digits with an optional
    // fraction or a point and digits, optional exponent), else NaN or
    // Infinity with an optional sign. Nothing for any other text. Values
    // too large for a double read as an infinity.
    static std::optional<double> read(QStringView text);
    // A number text with a finite value.
    static std::optional<double> readFinite(QStringView text);
    // An integer text: surrounding white space ignored, an optional sign,
    // then decimal digits or a 0x/0X hexadecimal literal, within 64 bits.
    // A text with a point (2.0) has no integer value.
    static std::optional<qint64> readInteger(QStringView text);
};

} // namespace tavrin
