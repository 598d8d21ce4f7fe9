#pragma once

#include "app/utils/log/log_excerpt.h"

#include <QString>
#include <QStringView>

namespace tavrin {

// How much of a client's value (a ticker, an order id, a quantity) a
// refusal quotes back: enough for the user to recognise it, short enough
// that a hostile client cannot make an answer carry its own megabytes.
inline constexpr qsizetype kRefusalQuoteLength = 40;

inline QString refusalQuote(QStringView text) { return logExcerpt(text, kRefusalQuoteLength); }

} // namespace tavrin
