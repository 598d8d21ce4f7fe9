#pragma once

#include "app/quant/contracts/schema_validator.h"
#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <functional>
#include <span>

namespace tavrin {

// Turns the bytes of a CSV file of closed bars and import settings
// into a verified dataset, previews a CSV file, cuts a range dataset out of
// a stored one and re-verifies a stored document. Pure: it touches no file
// and keeps nothing between calls. The calls run to completion on the
// caller's thread (the dataset store calls them on its background worker)
// and throw QuantDataError at the first fault.
class QuantCsvHistoricalDataProvider {
public:
    static constexpr qsizetype kMaxCsvBytes = 64 * 1024 * 1024;

    // The validator over historicalSchema() of the quant host's schema.
    explicit QuantCsvHistoricalDataProvider(QuantSchemaValidator validator);

    // A copy of the quant host's schema document whose "Instrument" and
    // "Bar" definitions take the instrument id pattern of bar files; the
    // document itself is left as it is.
    static JsonObject historicalSchema(const JsonObject &document);

    const QuantSchemaValidator &validator() const noexcept { return validator_; }

    // The records of a CSV text, each a list of its fields.
    static QList<QStringList> readCsvRows(QStringView text);
    // The same records handed over one at a time as views of their fields
    // (valid during the call).
    static void readCsvEach(QStringView text, const std::function<void(std::span<const QStringView> fields)> &record);

    QuantDatasetSnapshot importCsv(QByteArrayView bytes, const JsonValue &specification) const;
    // {instrument_id, timeframe, first_open, last_close, row_count}.
    JsonObject inspectCsv(QByteArrayView bytes) const;
    // range: {start, end, warmup_bars}.
    QuantDatasetSnapshot selectRange(const QuantDatasetSnapshot &snapshot, const JsonValue &range) const;
    QuantDatasetSnapshot restore(QStringView stored) const;

private:
    QuantSchemaValidator validator_;
    bool plainBarChecks_ = false; // the validator's bar definitions are those QuantPlainBarCheck reproduces
};

} // namespace tavrin
