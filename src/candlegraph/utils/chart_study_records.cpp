/*
 * Builds the JSON study records of a calculation request, picks the profile that understands them
 * and joins both with the bars into a comparable key. legacy() and movingAverage() assemble their
 * records through study(), so all of them share one shape.
 */
#include "candlegraph/utils/chart_study_records.h"

#include <utility>

namespace tavrin {

JsonObject ChartStudyRecords::study(QString id, QString kind, JsonObject parameters)
{
    // `parameters` is written even when it is empty, so each record has all three fields.
    JsonObject record;
    record.reserve(3);
    record.append(QStringLiteral("id"), std::move(id));
    record.append(QStringLiteral("kind"), std::move(kind));
    record.append(QStringLiteral("parameters"), std::move(parameters));
    return record;
}

JsonObject ChartStudyRecords::movingAverage(qsizetype index, const QString &period)
{
    // Index 0 with period "5" gives id "ma0" and length "5". The id comes from the position, so
    // two averages of equal period stay distinct. Numbers travel as text.
    return study(QStringLiteral("ma") + QString::number(index), QStringLiteral("MA"),
        JsonObject{{QStringLiteral("type"), "sma"}, {QStringLiteral("length"), period},
            {QStringLiteral("source"), "close"}});
}

JsonArray ChartStudyRecords::legacy(const std::vector<int> &maPeriods)
{
    JsonArray studies;
    for (std::size_t i = 0; i < maPeriods.size(); ++i)
        studies.append(movingAverage(qsizetype(i), QString::number(maPeriods[i])));
    studies.append(study(QStringLiteral("boll"), QStringLiteral("BOLL"),
        JsonObject{{QStringLiteral("length"), "20"}, {QStringLiteral("source"), "close"},
            {QStringLiteral("ma_type"), "sma"}, {QStringLiteral("stddev_multiplier"), "2"}}));
    studies.append(study(QStringLiteral("vol5"), QStringLiteral("volume"), JsonObject{{QStringLiteral("period"), "5"}}));
    studies.append(
        study(QStringLiteral("vol10"), QStringLiteral("volume"), JsonObject{{QStringLiteral("period"), "10"}}));
    studies.append(study(QStringLiteral("macd"), QStringLiteral("macd")));
    studies.append(study(QStringLiteral("rsi"), QStringLiteral("rsi")));
    studies.append(study(QStringLiteral("kdj"), QStringLiteral("kdj")));
    studies.append(study(QStringLiteral("wr"), QStringLiteral("WILLR")));
    studies.append(study(QStringLiteral("cci"), QStringLiteral("cci")));
    return studies;
}

QString ChartStudyRecords::profileFor(const JsonArray &studies)
{
    // One matching study decides the profile for the whole list. The comparison is case-sensitive:
    // "MA" matches, "macd" does not. An empty list ends at "/3", while a legacy() list contains
    // BOLL and gets "/4".
    for (const JsonValue &study : studies) {
        const QString kind = study.toObject().value(u"kind").toString();
        if (kind == u"MA" || kind == u"BOLL" || kind == u"ATR" || kind == u"ADX" || kind == u"VWAP")
            return QStringLiteral("tavrin.indicators/4");
    }
    return QStringLiteral("tavrin.indicators/3");
}

QByteArray ChartStudyRecords::requestKey(const JsonArray &bars, const JsonArray &studies)
{
    // The key is the full compact text of the request, not a digest, so it grows with the number
    // of bars. The outer array keeps profile, bars and studies apart.
    return Json::compact(JsonArray{profileFor(studies), bars, studies});
}

} // namespace tavrin
