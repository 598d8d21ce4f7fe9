#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// Texts of amounts, prices and placeholders. Numbers are written with the
// en_US conventions in every language: "," groups thousands, "." separates
// decimals.

// Grouped, exactly two decimals, cut toward zero (1234.567 -> "1,234.56").
QString formatAmount(const Decimal &amount);

// "$" and formatAmount of the value, or "-$" and formatAmount of its
// magnitude when the value (before the cut) is below zero.
QString formatTransferCurrency(const Decimal &amount);

// amountConversionDecimal of the parsed text; throws FormatException when
// the text is not a decimal number.
QString amountConversion(QStringView number);

// Compact text with "B", "M" or "K" and two decimals, rounded half away
// from zero, ungrouped; below 1,000 (and every negative value) the fixed
// text with two decimals and no unit.
QString amountConversionDecimal(const Decimal &value);

// The plain text of a positive price cut to six digits in all, padded with
// zeros to seven characters ("1.23456789" -> "1.23456", "12" -> "12.0000").
// An integer part of six characters or more is kept whole and followed by
// the point alone ("123456." / "1234567."), so the text still reads back as
// the price's integral part.
QString formatPrice(QStringView price);

// The number of significant fraction digits of a number text
// ("1.2300" -> 2, "3.0" -> 0, "100" -> 0).
int getCompactLength(QStringView number);

// The plain text when the value is above zero, else "--".
QString noneValue(const Decimal &value);

// The shortest text that reads back as the same double ("100.0", "0.5")
// when the value is above zero, else "--" (also for NaN).
QString noneValueFormDouble(double value);

// The phone number with its middle masked by "****"; nothing for an
// empty text. Five or six characters keep all but the last four.
std::optional<QString> hidePhoneNumber(QStringView phone);

} // namespace tavrin
