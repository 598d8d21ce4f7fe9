#pragma once

#include "app/utils/json/json_value.h"

#include <map>

namespace tavrin {

class QuantSchemaValidator;

// Checked import settings: their deep copy (stored unchanged in the
// dataset) and what the bar checks need of it. The sessions are cut into
// the expected bars, a map from open to close instant (microseconds since
// the epoch); sessions are sorted and disjoint, so the map's order is the
// session order.
struct QuantImportSpecification {
    JsonObject specification;
    QString instrumentId;
    QString timeframe;
    QString priceStep;
    qint64 performanceStart = 0;
    std::map<qint64, qint64> expectedBars;

    static constexpr qsizetype kMaxSessions = 200000;
    static constexpr qsizetype kMaxExpectedBars = 200000;

    // Throws QuantDataError "DATA_SPEC" (or "DATA_LIMIT" for too many
    // expected bars) at the first fault.
    static QuantImportSpecification check(const JsonValue &specification, const QuantSchemaValidator &validator);

    // The length of a supported timeframe in seconds, or 0.
    static qint64 timeframeSeconds(const QString &timeframe);
};

} // namespace tavrin
