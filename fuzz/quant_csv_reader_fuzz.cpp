// Every CSV file of bars and every table of an engine report passes through
// the CSV reader. For any text it must either fail with QuantDataError
// (never crash) or give records within its bounds that, written back with
// every field quoted and LF line ends, read back to the same records.

#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/market/quant_csv_reader.h"
#include "app/quant/market/quant_data_error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\ntext: %s\n", what, text.toUtf8().constData());
    std::abort();
}

QString written(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (QString field : row)
            fields << QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QStringList> rows;
    try {
        rows = QuantCsvHistoricalDataProvider::readCsvRows(text);
    } catch (const QuantDataError &) {
        return 0;
    }
    if (rows.size() > QuantCsvReader::kMaxRecords)
        fault("too many records", text);
    for (const QStringList &row : rows) {
        if (row.isEmpty() || row.size() > QuantCsvReader::kMaxFields)
            fault("a record with no or too many fields", text);
        for (const QString &field : row) {
            if (field.size() > QuantCsvReader::kMaxFieldUnits)
                fault("a field beyond its bound", text);
        }
    }
    const QString again = written(rows);
    try {
        if (QuantCsvHistoricalDataProvider::readCsvRows(again) != rows)
            fault("the records written back read as other records", text);
    } catch (const QuantDataError &error) {
        fault(error.what(), again);
    }
    return 0;
}
