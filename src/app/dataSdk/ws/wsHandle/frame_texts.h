#pragma once

#include <QByteArrayView>
#include <QString>

namespace tavrin {

// The texts that market frames read from their bytes (plain ASCII, as the
// frame readers take it), made without an allocation of their own, so
// that a steady feed reads its frames without one per text.

// A text that recurs from frame to frame, such as a ticker: the same
// bytes as a recent frame's share that frame's string.
QString recurringFrameText(QByteArrayView bytes);

// A text that changes from frame to frame: written into a block shared
// with other frames' texts (the block lives on with its last string).
QString frameText(QByteArrayView bytes);

// What Decimal::toString writes for the value of a decimal text that
// Decimal::parse reads, taken as frameText from the part of the text that
// spells it (without a plus sign, leading zeros, trailing zeros of the
// fraction or a point with nothing after it); a null string when no part
// of the text spells it (an exponent, a fraction with no digit before
// the point, a minus sign before leading zeros), whose value's text has
// to be written again.
QString plainDecimalFrameText(QByteArrayView bytes);

} // namespace tavrin
