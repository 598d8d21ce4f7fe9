#pragma once

#include "quant_engine/arithmetic/bar_table.h"

#include "app/utils/json/json_value.h"

#include <QByteArray>

#include <vector>

namespace tavrin {

// Writes the answer of a calculation, {"columns": ..., "rows": [{"time",
// "values"}]}, straight into one byte buffer: tens of thousands of values
// never become JSON objects on the way. Throws EngineFailure
// "response_too_large" at "studies" once the text passes the response
// limit.
class ReplyWriter {
public:
    static QByteArray write(const JsonArray &columns, const BarTable &bars, const std::vector<Series> &series);
};

} // namespace tavrin
