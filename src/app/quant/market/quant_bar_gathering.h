#pragma once

#include "app/quant/market/quant_csv_reader.h"
#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace tavrin {

class QuantSchemaValidator;
struct QuantImportSpecification;

// The bar records of one import checked one by one and gathered into one
// slot per expected bar, their canonical texts written once into the buffer
// that becomes the stored document.
class QuantBarGathering {
public:
    // plainChecks: the validator's bar definitions are those that
    // QuantPlainBarCheck reproduces. sourceSize: the CSV's bytes, to size
    // the buffer.
    QuantBarGathering(const QuantImportSpecification &spec, const QuantSchemaValidator &validator, bool plainChecks,
                      qsizetype records, qsizetype sourceSize);

    // The import's bar columns, the header the file must start with.
    static const QStringList &columns();

    // Checks the record (its number is record + 1) and gathers its bar;
    // throws the record's QuantDataError.
    void take(const QuantCsvTable &table, qsizetype record);

    // The stored document's start (its "bars" member) and the bars' times
    // in open order; fails with "DATA_GAP" for the first expected bar
    // without a record.
    struct Gathered {
        QByteArray document;
        std::vector<QuantDatasetSnapshot::BarTimes> times;
        qint64 duplicates = 0;
    };
    Gathered finish() &&;

private:
    struct Slot {
        qsizetype at = -1; // of its text in the document
        qsizetype size = 0;
    };

    qsizetype expectedIndex(qint64 open);

    const QuantImportSpecification &spec_;
    const QuantSchemaValidator &validator_;
    const bool plainChecks_;
    std::vector<Slot> slots_;
    QuantCsvRecordText record_; // the record being taken
    QByteArray document_;
    qsizetype filled_ = 0;
    qsizetype lastIndex_ = -1;
    bool inOrder_ = true;
    qint64 duplicates_ = 0;
};

} // namespace tavrin
