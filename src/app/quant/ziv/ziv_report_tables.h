#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// The engine writes a report's per-bar tables (the equity curve, the
// indicator trace's rows) in a column form and its account frames only
// when the account changes, so that a report grows with the trades and not
// with the bars. These functions give the report its readers take: a list
// of row objects per table and a frame per equity point.
//
// The column form: {"form": "columns", "rows": N, "columns": {KEY: COLUMN}}
// where a COLUMN is a list of N values, {"from": K} (the integers K, K+1,
// ...), {"changes": [[row, value], ...]} (each value from its row until the
// next change; null before the first) or {"lists": [COLUMN, ...]} (a list
// per row, one entry per inner column). Rows hold the keys in the order of
// "columns"; a table with rows has at least one column of the first kind.

// The rows of a table: a list as it is, the column form expanded, anything
// else (a malformed table) an empty list. Never throws.
JsonArray zivTableRows(const JsonValue &table);

// The report with its tables expanded and, when its equity curve came in
// the column form, one "decision_close" frame per equity point whose
// account is that of the last frame at or before the point's bar (the
// account objects are shared, not copied). The optimisation's validation
// report is read the same way. Other keys are kept as they are.
JsonObject zivReadableReport(const JsonObject &report);

} // namespace tavrin
