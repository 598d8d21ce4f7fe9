#pragma once

#include "app/utils/json/json_value.h"

#include <vector>

namespace tavrin {

class QuantSchemaValidator;

// Checked import settings: their deep copy (stored unchanged in the
// dataset) and what the bar checks need of it. The sessions are cut into
// the expected bars, open and close instants (microseconds since the
// epoch); sessions are sorted and disjoint, so the bars in session order
// are in ascending open order, each open once.
struct QuantExpectedBar {
    qint64 open = 0;
    qint64 close = 0;
};

struct QuantImportSpecification {
    JsonObject specification;
    QString instrumentId;
    QString timeframe;
    QString priceStep;
    qint64 performanceStart = 0;
    std::vector<QuantExpectedBar> expectedBars;

    static constexpr qsizetype kMaxSessions = 200000;
    static constexpr qsizetype kMaxExpectedBars = 200000;

    // Throws QuantDataError "DATA_SPEC" (or "DATA_LIMIT" for too many
    // expected bars) at the first fault.
    static QuantImportSpecification check(const JsonValue &specification, const QuantSchemaValidator &validator);

    // The position of the expected bar that opens at the instant, or -1.
    qsizetype expectedIndex(qint64 open) const;

    // The length of a supported timeframe in seconds, or 0.
    static qint64 timeframeSeconds(const QString &timeframe);
};

} // namespace tavrin
