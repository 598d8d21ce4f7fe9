#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// How the study hand-off reads the numbers of bar texts and engine replies.
// The engine may answer with numbers or decimal texts, so both go through
// one reader with one grammar (a value's text form is jsonTextForm's).

// A double from a text: optional white space around an optional sign and
// either "NaN", "Infinity" or a decimal with an optional exponent ("3.14",
// "0.", "-.5e-3", "1E+20"). Out-of-range texts give an infinity or zero of
// their sign. Nothing for any other text.
std::optional<double> readStudyDouble(QStringView text);

// A 64-bit integer from a text: optional white space around an optional
// sign and decimal digits. Nothing for any other text or out of range.
std::optional<qint64> readStudyInteger(QStringView text);

} // namespace tavrin
