#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tavrin {

// The study records the chart asks the engine for, and the key that tells
// whether a request changed.
class ChartStudyRecords {
public:
    ChartStudyRecords() = delete;

    // {"id", "kind", "parameters"}; empty parameters mean the engine's
    // defaults.
    static JsonObject study(QString id, QString kind, JsonObject parameters = {});

    // The fixed set of the charts without configured indicators: one simple
    // moving average per period ("ma0", "ma1", ...), the Bollinger bands,
    // the 5- and 10-bar volume averages, and MACD, RSI, KDJ, Williams %R
    // and CCI with the engine's defaults.
    static JsonArray legacy(const std::vector<int> &maPeriods);

    // One moving-average study of a fixed set: "ma" and the index, a simple
    // average of the closes over the period.
    static JsonObject movingAverage(qsizetype index, const QString &period);

    // "tavrin.indicators/4" when a study is of a kind only that profile
    // names (MA, BOLL, ATR, ADX, VWAP), else "tavrin.indicators/3".
    static QString profileFor(const JsonArray &studies);

    // Equal requests give equal keys; a change of profile, bar text or
    // study gives another.
    static QByteArray requestKey(const JsonArray &bars, const JsonArray &studies);
};

} // namespace tavrin
