#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/dataSdk/enums/market_type.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The periods a candle chart offers, in their declared order: those asked
// for (each once), or, when none is asked for, all of them but the year on
// crypto markets.
QList<KlineTypeEnum> klineChartPeriods(const QList<KlineTypeEnum> &asked, MarketType market);

// The tab of the current period; the first tab when it is not offered.
int klineChartPeriodIndex(const QList<KlineTypeEnum> &offered, KlineTypeEnum current);

// The tab label: "分时" for the time-sharing line, else the period's label.
QString klineChartPeriodLabel(KlineTypeEnum period);

// A candle's open time (epoch ms) in local time: "2024-05-06 09:05",
// the year unpadded and the rest two digits.
QString formatKlineCandleTime(qint64 timeMs);

// One figure of the candle strip over a desktop chart: a desktop source
// text (its label part translated through the catalogue) and how it is
// coloured.
struct KlineCandleFigure {
    enum class Tone { plain, rise, fall, muted };
    QString text;
    Tone tone = Tone::plain;
    bool strong = false;

    friend bool operator==(const KlineCandleFigure &, const KlineCandleFigure &) = default;
};

// The seven figures of a candle: time, open, high, low, close, change and
// range. Percentages are 0 for an open of 0.
QList<KlineCandleFigure> klineCandleFigures(const KLineEntity &candle);

} // namespace tavrin
