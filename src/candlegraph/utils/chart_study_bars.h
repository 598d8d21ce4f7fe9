#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>

namespace tavrin {

// The bar records a candle list sends to the study calculator, and how two
// sets of them compare. A record maps "time", "open", "high", "low",
// "close" and "volume" (in this order) and then the candle's extras to
// texts; an extras key equal to one of the six replaces that value in its
// place.
class ChartStudyBars {
public:
    ChartStudyBars() = delete;

    // One record per candle, in candle order. Every value but the one under
    // "time" is normalised with studyDecimal.
    static JsonArray bars(const KLineList &candles);

    // A bar value as the engine reads it best: plain decimals with at most
    // 12 fraction digits stay as they are; other texts that read as finite
    // doubles of magnitude up to 1e18 are written with 12 fraction digits
    // (rounded half away from zero) and their trailing zeros dropped
    // ("1e-7" -> "0.0000001"); everything else is kept unchanged.
    static QString studyDecimal(const QString &text);

    // How many leading records of both lists hold equal texts under the
    // six market keys (other keys are not compared).
    static qsizetype unchangedPrefix(const JsonArray &previous, const JsonArray &next);
    // How many leading records of both lists stand for the same bars (equal
    // texts under "time"), whatever their prices and volumes say now.
    static qsizetype sameBarsPrefix(const JsonArray &previous, const JsonArray &next);
};

} // namespace tavrin
