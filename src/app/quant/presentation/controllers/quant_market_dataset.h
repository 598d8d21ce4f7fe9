#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

// One row of the dataset table, derived afresh from the repository's
// listing at every use and never stored.
struct QuantMarketDataset {
    enum class Status { inUse, selected, available };

    QString datasetId;
    QString instrumentId;
    // "Broker API" for every broker download, else the source as stored.
    QString source;
    // "h" and "d" in upper case (1h shows as 1H).
    QString timeframe;
    // The UTC dates of the first open and the last close.
    QString firstDate;
    QString lastDate;
    qint64 barCount = 0;
    Status status = Status::available;

    // "回测引用中", "已选用" or "可用".
    QString statusText() const;
    // Whether the source shows the file icon (a plain "CSV" source).
    bool isCsvSource() const { return source == QLatin1String("CSV"); }

    friend bool operator==(const QuantMarketDataset &, const QuantMarketDataset &) = default;

    // The rows of a listing, in its order: a dataset is in use when a run
    // record names it and holds its run slot, else selected when it is the
    // repository's selection.
    static std::vector<QuantMarketDataset> rowsOf(const JsonArray &items, const JsonArray &runs,
                                                  const std::optional<QString> &selectedId);
    static QuantMarketDataset rowOf(const JsonObject &item, const JsonArray &runs,
                                    const std::optional<QString> &selectedId);
};

} // namespace tavrin
