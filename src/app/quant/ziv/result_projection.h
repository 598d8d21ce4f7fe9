#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Readers and display forms of the loosely typed values of engine reports,
// run rows and live account answers. None of them fails on odd input.

// A value's ordinary text: a text itself, a number its shortest decimal
// form, true/false, "null" for null or an absent value, objects and arrays
// their compact JSON.
QString resultText(const JsonValue &value);

// The text form parsed as a floating-point literal (blanks around
// allowed); absent when it does not parse or is not finite.
std::optional<double> resultNumber(const JsonValue &value);

// A fresh copy of an object, else an empty object.
JsonObject resultMap(const JsonValue &value);

// The member of an object value, read in place (no copy of the object or
// the value), or a null value when it is absent or the value is no object.
const JsonValue &resultMember(const JsonValue &object, QStringView key);
const JsonValue &resultMember(const JsonObject &object, QStringView key);

// A copy of an object in a storage of its own with room for `room` more
// members, so that keys written onto it later cost no further allocation.
JsonObject resultCopyWithRoom(const JsonObject &object, qsizetype room);

// Each element of a list through resultMap; anything else an empty list.
JsonArray resultRows(const JsonValue &value);

// "1.2500" -> "1.25", "3.000" -> "3" for texts of the form -?d+.d+; any other
// text unchanged.
QString resultDecimalText(const QString &text);

// number x 100 with two decimals and "%"; "—" without a number.
QString resultPercent(const JsonValue &value);

// An exact decimal text as money: two decimals, half-up on the third
// (away from zero), "," thousands separators, no sign on a value that
// rounds to zero; "—" for anything but -?d+(.d+)?. No floating point.
QString resultMoneyText(const JsonValue &value);

// Nanoseconds since the epoch as "2024-03-01 09:30:00 UTC" (milliseconds
// or microseconds shown with a "Z" when present); "—" for a value that is
// no integer or not above 0; the value's text and " ns" beyond the range.
QString resultTime(const JsonValue &value);

// One line on a run's frozen market input: instrument · timeframe · bar
// count · "根", or "本次行情尚未冻结" while no CSV is there. A history_spec
// text that does not read counts as none.
QString zivHistorySummary(const JsonObject &input);

} // namespace tavrin
