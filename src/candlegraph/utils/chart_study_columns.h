#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavrin {

// A study reply in typed form: the columns as the engine describes them
// ("id", "kind", "port", "parameters") and, for the rows from `from` on,
// each row's time text and its values as doubles (absent for null), row
// by row. A full calculation answers every row (from 0); a chart session
// answers the rows that changed.
struct ChartStudyColumns {
    JsonArray columns;
    qsizetype from = 0;
    QStringList times;
    std::vector<std::optional<double>> values; // times.size() x columns.size()

    qsizetype rowCount() const noexcept { return times.size(); }
    const std::optional<double> &value(qsizetype row, qsizetype column) const
    {
        return values[std::size_t((row - from) * columns.size() + column)];
    }

    // The reply of a full calculation ({"columns", "rows"}). Throws what
    // the projection throws for the shape: StateError "ZIV indicator reply
    // columns" / "... rows", "ZIV indicator columns" for a row whose values
    // do not match the columns, FormatException "Invalid double\n<text>".
    static ChartStudyColumns fromRows(const JsonObject &reply);
    // A session's answer {"from", "times", "values": one list per column}
    // for these columns; throws StateError "ZIV indicator session" for
    // another shape, and the errors above for the values.
    static ChartStudyColumns fromSession(const JsonObject &answer, JsonArray columns);

    // One reply value: null is absent, a number or a decimal text is read
    // (plain decimal texts straight from their UTF-8 bytes); anything else
    // throws FormatException "Invalid double\n<text>".
    static std::optional<double> read(const JsonValue &value);
};

// The reply's list `key`, each entry a map; throws StateError "ZIV indicator
// reply <key>" for anything else.
const JsonArray &studyReplyMaps(const JsonObject &reply, const char *key);

} // namespace tavrin
