#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/utils/chart_study_records.h"

#include <QString>

#include <concepts>
#include <utility>

namespace tavrin {

// The studies of a desktop chart's indicator setup: the fixed moving
// averages, Bollinger bands and volume averages, then every MACD instance,
// every oscillator instance, every visible overlay or pane instance and one
// RSI study per period ("rsi" and the period).
//
// Written over what the studies need of a configuration (an id, a kind, the
// parameters as an ordered map of texts, and for overlays a visibility
// flag), so that the set does not depend on the configurations' other
// fields.
class ConfiguredStudySet {
public:
    ConfiguredStudySet() = delete;

    template <typename MaPeriods, typename RsiPeriods, typename Macds, typename Oscillators, typename Professionals>
    static JsonArray studies(const MaPeriods &maPeriods, const RsiPeriods &rsiPeriods, const Macds &macds,
                             const Oscillators &oscillators, const Professionals &professionals)
    {
        JsonArray studies;
        qsizetype index = 0;
        for (const auto &period : maPeriods)
            studies.append(ChartStudyRecords::movingAverage(index++, periodText(period)));
        // The configured set leaves the bands to the engine's defaults.
        studies.append(ChartStudyRecords::study(QStringLiteral("boll"), QStringLiteral("BOLL")));
        studies.append(ChartStudyRecords::study(
            QStringLiteral("vol5"), QStringLiteral("volume"), JsonObject{{QStringLiteral("period"), "5"}}));
        studies.append(ChartStudyRecords::study(
            QStringLiteral("vol10"), QStringLiteral("volume"), JsonObject{{QStringLiteral("period"), "10"}}));
        for (const auto &macd : macds)
            studies.append(ChartStudyRecords::study(macd.id(), QStringLiteral("macd"), parameters(macd.parameters())));
        for (const auto &oscillator : oscillators)
            studies.append(ChartStudyRecords::study(oscillator.id(), oscillator.kind(), parameters(oscillator.parameters())));
        for (const auto &professional : professionals) {
            if (professional.visible())
                studies.append(
                    ChartStudyRecords::study(professional.id(), professional.kind(), parameters(professional.parameters())));
        }
        for (const auto &period : rsiPeriods) {
            const QString text = periodText(period);
            studies.append(ChartStudyRecords::study(
                QStringLiteral("rsi") + text, QStringLiteral("rsi"), JsonObject{{QStringLiteral("period"), text}}));
        }
        return studies;
    }

private:
    static QString periodText(const QString &period) { return period; }
    static QString periodText(std::integral auto period) { return QString::number(period); }

    // An ordered map of texts, whatever its container: pairs (standard
    // containers), key and value (Qt's maps) or members (JSON).
    template <typename Map>
    static JsonObject parameters(const Map &map)
    {
        JsonObject object;
        if constexpr (std::same_as<Map, JsonObject>) {
            object = map;
        } else if constexpr (requires { map.keyValueBegin(); }) {
            for (auto it = map.keyValueBegin(); it != map.keyValueEnd(); ++it)
                object.append(QString(it->first), QString(it->second));
        } else {
            for (const auto &[key, value] : map)
                object.append(QString(key), QString(value));
        }
        return object;
    }
};

} // namespace tavrin
