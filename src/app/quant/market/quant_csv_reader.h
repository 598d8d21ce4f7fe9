#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrin {

// The bounded CSV reader of bar files and of the engine's report tables:
// comma-separated, LF or CRLF record ends, double-quoted fields with ""
// for a quote, nothing trimmed. Bounds: 16,384 UTF-16 code units a field,
// 10 fields a record, 200,001 records. Faults throw QuantDataError
// ("DATA_CSV" for the syntax, "DATA_LIMIT" for the bounds).
class QuantCsvReader {
public:
    static constexpr qsizetype kMaxFieldUnits = 16384;
    static constexpr qsizetype kMaxFields = 10;
    static constexpr qsizetype kMaxRecords = 200001;

    static QList<QStringList> read(QStringView text);
};

} // namespace tavrin
