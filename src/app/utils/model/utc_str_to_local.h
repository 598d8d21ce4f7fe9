#pragma once

#include <QDateTime>
#include <QStringView>

#include <functional>

namespace tavrin {

// Where "the current time" comes from; empty means the system clock.
// Tests pass a fixed instant so that fallbacks are exact.
using NowSource = std::function<QDateTime()>;

// Reads an epoch count given as text and gives it in local time; never
// fails. A whole decimal number (optional sign, ASCII digits) of at most 10
// characters counts seconds, a longer one milliseconds. Empty text, any
// other text (an ISO date, "1700000000.0") and instants beyond
// +-100,000,000 days from the epoch give the current local time.
QDateTime utcStrToLocal(QStringView text, const NowSource &now = {});

} // namespace tavrin
