#pragma once

#include "app/quant/ziv/native_study_projection.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// One announcement of the engine's chart columns: the columns, their value
// keys ("node.port") in column order, and where each key last stands (a
// later column of the same key wins, as in a map filled column by column).
// Shared, unchanged, by the values of every batch that announced it.
struct QuantLiveChartColumns {
    std::vector<JsonObject> columns;
    std::vector<QString> keys;
    QHash<QString, qsizetype> index;

    // The key's place, or -1.
    qsizetype find(const QString &key) const;
    // Whether the list announces these columns again.
    bool same(const JsonArray &list) const;
    // An element that is no map is a column without node or port.
    static std::shared_ptr<const QuantLiveChartColumns> announce(const JsonArray &list);
};

// The engine's values for one candle, in the column order of the
// announcement they came with; no columns for an empty value map.
struct QuantLiveChartSample {
    std::shared_ptr<const QuantLiveChartColumns> columns;
    std::vector<std::optional<double>> values;

    // The values as a map keyed by value key.
    NativeStudyValues map() const;

    // One value per column from a list: none and booleans are no value,
    // anything else is read as a decimal (FormatException "Invalid double").
    // A list with fewer values than columns, or with another count when
    // `exact`, fails with the state error "原生指标观测列不完整"; so does
    // anything but a list where a value is needed.
    static QuantLiveChartSample read(std::shared_ptr<const QuantLiveChartColumns> columns, const JsonValue &list,
                                     bool exact);
};

} // namespace tavrin
