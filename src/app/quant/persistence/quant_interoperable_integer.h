#pragma once

#include <QtGlobal>

namespace tavrin {

// The largest integer magnitude that every JSON reader holds exactly
// (2^53 - 1): a larger integer would not read back as itself elsewhere, so
// the stored forms refuse it or carry it as a text.
inline constexpr qint64 kMaxInteroperableInteger = 9007199254740991;

} // namespace tavrin
