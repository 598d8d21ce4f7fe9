#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

// Where the values of one reply column land in a candle, worked out once
// per reply from the column and the request's studies, so that a reply that
// cannot be written fails before any candle is touched.
class StudyColumnPlan {
public:
    // The value maps of configured instances.
    enum class Map { None, Professional, Oscillator, Macd };
    // The candle fields of the fixed studies and of the primary instances.
    enum class Field {
        None, VolumeMa5, VolumeMa10, BollUpper, BollMiddle, BollLower, MacdLine, MacdSignal, MacdHistogram,
        Rsi, KdjK, KdjD, KdjJ, WilliamsR, Cci
    };

    // The plan of a column (a map with "id", "kind", "port" and optional
    // "parameters"). Throws StateError when the column needs a request
    // study that is missing ("No element"), carries parameters that are no
    // map, or has an id or port that is no text where one is stored.
    static StudyColumnPlan of(const JsonObject &column, const JsonArray &studies, qsizetype maCount);

    // The number of fixed moving-average studies: kind "sma" or "MA" and an
    // id of "ma" and digits.
    static qsizetype maCount(const JsonArray &studies);
    // Whether some RSI study has an id other than "rsi" (its values go by
    // period).
    static bool hasRsiByPeriod(const JsonArray &studies);

    // Writes one value of the column (absent: no value) into the candle,
    // whose maValues, studyLabels and, when needed, rsiByPeriod are set.
    void write(KLineEntity &candle, std::optional<double> value) const;

private:
    std::optional<std::pair<QString, QString>> label_;
    std::optional<qsizetype> maIndex_;
    Map map_ = Map::None;
    QString id_;
    QString port_;
    Field field_ = Field::None;
    std::optional<int> rsiPeriod_;
};

} // namespace tavrin
