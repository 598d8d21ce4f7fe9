#pragma once

#include <QString>

#include <gmpxx.h>

#include <optional>

namespace tavrin {

// A formatted number taken apart so that it can be counted without floating
// point: its value in units of the last decimal place ("1,234.50" is 123450
// at scale 2) and the form around it, which `format` puts back on any other
// value.
class DecimalLabel {
public:
    // Longer texts are not parsed: they are never numbers worth rolling.
    static constexpr qsizetype maxLength = 128;

    // The label of a text, or nothing when the text is not one optional
    // prefix, an optional sign, digits (with or without "," between groups
    // of three), optional decimals and a suffix without digits.
    static std::optional<DecimalLabel> parse(const QString &text);

    // The value in this label's form: its prefix, its number of decimals,
    // its grouping, "+" before a value that is not negative when the label
    // had one, and its suffix.
    QString format(const mpz_class &value) const;

    // Same decimals, prefix and suffix; grouping and sign do not matter.
    bool compatible(const DecimalLabel &other) const;

    mpz_class units;
    int scale = 0;
    QString prefix;
    QString suffix;
    bool grouped = false;
    bool explicitPlus = false;
};

} // namespace tavrin
