#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QLatin1StringView>
#include <QStringView>

#include <optional>

namespace tavrin {

// The reading of utcStrToLocal kept as an instant: milliseconds since the
// epoch (UTC), with no local conversion. Models keep quote and order times
// so; they become local only where a text is shown (LocalEpochCache).

// The count's milliseconds, or nothing when the text is not a whole number
// in the range of instants.
std::optional<qint64> epochCountMs(QStringView text);

// The instant of the text, or the current time (now, else the system
// clock) when it is unreadable; never fails.
qint64 utcStrToEpochMs(QStringView text, const NowSource &now = {});
// The same for a Latin-1 text, read in place.
qint64 utcStrToEpochMs(QLatin1StringView text, const NowSource &now = {});

// The instant of a time field's value (not null): a text or any other
// value's text form, read as utcStrToEpochMs reads it.
qint64 instantOfValue(const JsonValue &value, const NowSource &now = {});

} // namespace tavrin
