#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"

#include <QtGlobal>

namespace tavrin {

// Where the candle of the period that holds `time` (epoch ms) opens, in
// UTC: intraday bars from the epoch, days at midnight, weeks on Monday,
// months and years on their first day. The time-sharing line keeps the
// time as it is.
qint64 klineBarStart(qint64 time, KlineTypeEnum period);

// Whether a tick at tickTime belongs to a newer candle than the one that
// opened at lastTime: intraday by bar; days and weeks once the tick's UTC
// date is the period's day count or more past the candle's; months and
// years once the UTC month or year differs.
bool isDifferentCandle(qint64 lastTime, qint64 tickTime, KlineTypeEnum period);

} // namespace tavrin
